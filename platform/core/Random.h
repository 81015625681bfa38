// Random: the game's seeded randomness (one generator, so a seeded run repeats).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A whole number in [lo, hi], both bounds included.
  static int RangeInclusive(int lo, int hi);
  // A float in [lo, hi].
  static float Range(float lo, float hi);
  static float Value();  // [0, 1]
};

}  // namespace engine
