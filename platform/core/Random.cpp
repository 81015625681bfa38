/*
 * Draws numbers from a single 64-bit Mersenne Twister held in the current EngineContext, which
 * starts from seed 1 until Seed is called.
 */
#include "platform/core/Random.h"

#include <random>

#include "platform/core/EngineContext.h"

namespace engine {

namespace {
struct Generator {
  std::mt19937_64 g{1};
};
}  // namespace

static std::mt19937_64& Gen() { return EngineContext::Current().Get<Generator>().g; }

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  return RangeInclusive(lo, hiExclusive - 1);
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi < lo) return lo;
  // Computed in 64 bits so that even the full int range does not overflow. For -2 to 3 the span is
  // 6, and a draw of 10 gives -2 + 4 = 2.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<int64_t>(Gen()() % span));
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

float Random::Value() {
  return static_cast<float>(static_cast<double>(Gen()() >> 11) * (1.0 / 9007199254740991.0));
}

}  // namespace engine
