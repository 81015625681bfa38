// Coins: the one way the game changes a coin amount. Sums saturate: a balance never
// wraps past the largest amount the store can hold and never goes below zero.
#pragma once

#include <limits>
#include <string_view>

namespace coins {

constexpr int kMax = std::numeric_limits<int>::max();

// balance + amount, held within 0..kMax.
int Add(long long balance, long long amount);

// Adds `amount` to the balance stored under `key` and returns the new balance.
int Pay(std::string_view key, long long amount);

}  // namespace coins
