/*
 * Checks how a level's stored star rating and its relaxed mark change when the level is completed
 * again. Each table row prepares a save, records one completion through StarRecord and compares
 * the return value, the stored stars and the mark. A last test pins the key names under which
 * existing saves are found.
 */
#include <gtest/gtest.h>

#include "game/level/StarRecord.h"
#include "platform/core/EngineContext.h"
#include "platform/prefs/PrefStore.h"

namespace {

using engine::PrefStore;

// A saved record before a completion: -1 stars is "never completed" (no key), -1 for
// the mark is a save from before the relaxed clock (no key).
struct Saved {
  int stars;
  int relaxed;
};

// A negative number writes no key, which lets a row tell an absent value from a stored 0. A
// relaxed value of 0 is therefore a mark that is present but off.
void Save(const Saved& s) {
  if (s.stars >= 0) PrefStore::SetInt("levelStar7", s.stars);
  if (s.relaxed >= 0) PrefStore::SetInt("levelStarRelaxed7", s.relaxed);
}

TEST(StarRecordTest, KeepsTheBestRatingAndWhetherItWasRelaxed) {
  engine::EngineContext context;
  struct Row {
    const char* name;
    Saved before;
    int earned;
    bool relaxed;
    // The value Record must return: whether this completion altered the save.
    bool changed;
    int stars;
    bool markedRelaxed;
  };
  // More stars replace the old rating and bring their own mark. Equal stars count only when a
  // plain completion clears a relaxed mark: {2, 1} with 2 plain stars stays at 2 but loses the
  // mark, so it is a change. Three plain stars also replace a stored 7, which two stars do not.
  const Row rows[] = {
      {"first plain completion", {-1, -1}, 1, false, true, 1, false},
      {"first relaxed completion", {-1, -1}, 2, true, true, 2, true},
      {"plain better than plain", {1, -1}, 2, false, true, 2, false},
      {"plain equal to plain: nothing to write", {2, -1}, 2, false, false, 2, false},
      {"plain worse than plain", {3, -1}, 1, false, false, 3, false},
      {"old save, relaxed better", {1, -1}, 3, true, true, 3, true},
      {"old save, relaxed equal: the plain stars stay", {2, -1}, 2, true, false, 2, false},
      {"relaxed worse", {3, 0}, 2, true, false, 3, false},
      {"relaxed better than relaxed", {1, 1}, 2, true, true, 2, true},
      {"relaxed equal to relaxed", {2, 1}, 2, true, false, 2, true},
      {"plain as good as relaxed takes the mark away", {2, 1}, 2, false, true, 2, false},
      {"plain better than relaxed", {2, 1}, 3, false, true, 3, false},
      {"plain worse than relaxed: the relaxed best stays", {3, 1}, 2, false, false, 3, true},
      {"stored 0 counts as nothing earned", {0, -1}, 1, false, true, 1, false},
      {"three plain stars replace even a damaged value", {7, -1}, 3, false, true, 3, false},
      {"a damaged value is not beaten by two stars", {7, -1}, 2, false, false, 7, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new store for each row keeps keys written by the previous row from counting as this row's
    // save.
    PrefStore::OpenInMemory();
    Save(row.before);
    EXPECT_EQ(StarRecord::Record(7, row.earned, row.relaxed), row.changed);
    EXPECT_EQ(StarRecord::Stars(7), row.stars);
    EXPECT_EQ(StarRecord::Relaxed(7), row.markedRelaxed);
    // A plain record on a save without the mark adds no key; other levels are untouched.
    if (row.before.relaxed < 0 && !row.markedRelaxed) {
      EXPECT_FALSE(PrefStore::HasKey("levelStarRelaxed7"));
    }
    EXPECT_FALSE(PrefStore::HasKey("levelStar8"));
  }
}

// The names are spelled out rather than built from the code under test, because a changed key
// would leave existing records unread.
TEST(StarRecordTest, KeysKeepTheirSavedNames) {
  EXPECT_EQ(StarRecord::StarsKey(12), "levelStar12");
  EXPECT_EQ(StarRecord::RelaxedKey(3), "levelStarRelaxed3");
}

}  // namespace
