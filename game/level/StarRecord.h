// StarRecord: the best rating saved for each level ("levelStarN": 1 to 3 stars, missing
// until the level is first completed) and, beside it, whether that best was earned on
// the relaxed clock ("levelStarRelaxedN": 1 relaxed, 0 or missing plain). Saves made
// before the assist existed have no relaxed key, so their stars read as plain.
#pragma once

#include <string>

class StarRecord {
 public:
  static std::string StarsKey(int level);
  static std::string RelaxedKey(int level);

  // The stored best (0 when never completed) and its relaxed mark.
  static int Stars(int level);
  static bool Relaxed(int level);

  // Keeps a completion's rating when it is worth keeping: a plain rating replaces the
  // record when it is at least as good (and takes the relaxed mark away), three plain
  // stars always; a relaxed rating only when it is strictly better. Returns whether
  // the record changed.
  static bool Record(int level, int stars, bool relaxed);
};
