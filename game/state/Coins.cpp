#include "game/state/Coins.h"

#include <algorithm>

#include "platform/prefs/PrefStore.h"

namespace coins {

int Add(long long balance, long long amount) {
  // Both operands come from ints (or are clamped here first), so the sum cannot overflow.
  balance = std::clamp(balance, 0LL, static_cast<long long>(kMax));
  amount = std::clamp(amount, -static_cast<long long>(kMax), static_cast<long long>(kMax));
  return static_cast<int>(std::clamp(balance + amount, 0LL, static_cast<long long>(kMax)));
}

int Pay(std::string_view key, long long amount) {
  const int balance = Add(engine::PrefStore::GetInt(key), amount);
  engine::PrefStore::SetInt(key, balance);
  return balance;
}

}  // namespace coins
