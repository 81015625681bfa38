// The autoplayer reads its task from the start panel's text as a player would: how many
// kills and which kind must be among them. Every shipped level's text must read back as
// the level's own kill target, or the bot (and a player) would hunt the wrong thing.
#include <gtest/gtest.h>

#include "game/autoplay/ObjectiveReading.h"
#include "scenes/level/LevelData.h"
#include "scenes/prefabs/AnimalData.h"

namespace {

struct Case {
  const char* text;
  int kills;
  const char* kind;
};

TEST(AutoplayObjective, ReadsKillsAndTheNamedKind) {
  const Case cases[] = {
      {"Kill 3 animals, then go back to your cave.", 3, ""},
      {"Kill 2 animals, one of them a Zebra, reach the checkpoint, then go home.", 2, "Zebra"},
      {"Kill 12 animals, one of them an Elephant, then go home.", 12, "Elephant"},
      {"Learn to hunt: kill the goat, then go back to your cave.", 1, "Goat"},
      {"Find the glowing checkpoint, then go back to your cave.", 0, ""},
      {"Find your mate and bring her home to your cave.", 0, ""},
      {"Skills and kilns: no task here.", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    const autoplay::Objective o = autoplay::ReadObjective(c.text);
    EXPECT_EQ(o.kills, c.kills) << c.text;
    EXPECT_EQ(o.kind, c.kind) << c.text;
  }
}

TEST(AutoplayObjective, EveryShippedLevelReadsAsItsOwnTarget) {
  const std::string data = std::string(PROWL_SOURCE_DIR) + "/data";
  const scenes::prefabs::AnimalDataResult animals = scenes::prefabs::LoadAnimals(data + "/animals.toml");
  ASSERT_TRUE(animals.ok()) << animals.error;
  const scenes::LevelDataResult levels = scenes::LoadLevels(data + "/levels.toml", animals);
  ASSERT_TRUE(levels.ok()) << levels.error;
  for (const scenes::LevelSpec& l : levels.levels) {
    if (l.number == 1) continue;  // the tutorial shows its own cards, not this text
    const autoplay::Objective o = autoplay::ReadObjective(l.objective);
    EXPECT_EQ(o.kills, l.kills) << "level " << l.number << ": " << l.objective;
    EXPECT_EQ(o.kind, l.killName) << "level " << l.number << ": " << l.objective;
  }
}

}  // namespace
