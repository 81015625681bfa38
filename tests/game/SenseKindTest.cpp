// What the sense view makes of each creature (its outline colour): prey, wild, the
// task's target, or nothing, read off real components and the level's task.
#include "game/hud/GameTutorial.h"
#include "game/sense/SenseKind.h"
#include "tests/game/AnimalFixture.h"

namespace {

// Mate and StrayCompanion are built alike and differ only in whether the level's checker points at
// them. Rock is given no component here.
enum class Creature { Prey, Wild, Mate, StrayCompanion, Rock };
// None and TutorialGoat create no checker. Disabled names the zebra but switches its checker off,
// and MateLevel names no species.
enum class Task { None, NamesZebra, NamesZebraKilled, NamesHyena, Disabled, MateLevel, TutorialGoat };

struct KindCase {
  const char* name;
  Creature creature;
  // Used, like dead, only for Prey and Wild; the other rows leave it empty.
  const char* kind;  // the species' name
  Task task;
  bool dead;
  SenseKind expected;
};

struct SenseKindTable : AnimalFixture, ::testing::WithParamInterface<KindCase> {};

TEST_P(SenseKindTable, OutlineKindFollowsTheCreatureAndTheTask) {
  const KindCase& c = GetParam();
  Load(BuildSounds);
  Ui();
  scene->CreateEntity("GameManager").AddComponent<GameManager>();
  Lion({0, 0, 20});

  engine::Entity* creature = nullptr;
  switch (c.creature) {
    case Creature::Prey:
    case Creature::Wild: {
      TestAnimal a = Animal(c.creature == Creature::Wild, {0, 0, 0}, c.kind);
      // One point more than full health kills through the real damage path, so the death is not
      // just a flag set by the test.
      if (c.dead) a.health->ApplyDamage(a.health->MaxHitPoints + 1);
      creature = a.entity;
      break;
    }
    case Creature::Mate:
    case Creature::StrayCompanion:
      creature = &scene->CreateEntity("Mate");
      creature->AddComponent<LionesFollow>().SetEnabled(false);
      break;
    case Creature::Rock:
      creature = &scene->CreateEntity("Rock");
      break;
  }

  if (c.task != Task::None && c.task != Task::TutorialGoat) {
    engine::Entity& level = scene->CreateEntity("Level8");
    // The level stays inactive until its checker is fully set up, so the checker never becomes
    // active with half its fields filled, or before the Disabled task has switched it off.
    level.SetActive(false);
    auto& checker = level.AddComponent<LevelObjectivesChecker>();
    checker.LevelTime = 200;
    checker.EnemiesToKill = 3;
    if (c.task == Task::NamesZebra || c.task == Task::NamesZebraKilled || c.task == Task::Disabled) {
      checker.EnemyNameTokill = "Zebra";
    }
    if (c.task == Task::NamesHyena) checker.EnemyNameTokill = "Hyena";
    // With Obj0 set, the named species stops being the target: the same live zebra that is Target
    // under NamesZebra is back to Prey here.
    checker.Obj0 = c.task == Task::NamesZebraKilled;
    // A stray companion leaves Mate unset, which is the whole difference between expecting Target
    // and None.
    if (c.task == Task::MateLevel && c.creature == Creature::Mate) checker.Mate = creature;
    if (c.task == Task::Disabled) checker.SetEnabled(false);
    level.SetActive(true);
  }
  if (c.task == Task::TutorialGoat) {
    auto& tutorial = scene->CreateEntity("GameTutorial").AddComponent<GameTutorial>();
    tutorial.Goat = creature;
  }
  Steps(1);
  EXPECT_EQ(SenseKindOf(*creature), c.expected);
}

// The rows fix an order. Death comes first, so even a named zebra or the tutorial's goat gives
// None once dead. Next comes being singled out by an active task, which turns prey and wild alike
// into Target. What is left falls back to its own kind, and an unnamed companion or a rock to
// None.
INSTANTIATE_TEST_SUITE_P(
    Creatures, SenseKindTable,
    ::testing::Values(
        KindCase{"PreyInFreeRoam", Creature::Prey, "Zebra", Task::None, false, SenseKind::Prey},
        KindCase{"WildInFreeRoam", Creature::Wild, "Hyena", Task::None, false, SenseKind::Wild},
        KindCase{"DeadPrey", Creature::Prey, "Zebra", Task::None, true, SenseKind::None},
        KindCase{"DeadWild", Creature::Wild, "Hyena", Task::None, true, SenseKind::None},
        KindCase{"NamedKind", Creature::Prey, "Zebra", Task::NamesZebra, false, SenseKind::Target},
        KindCase{"NamedKindDead", Creature::Prey, "Zebra", Task::NamesZebra, true, SenseKind::None},
        KindCase{"NamedKindOnceOneIsDown", Creature::Prey, "Zebra", Task::NamesZebraKilled, false,
                 SenseKind::Prey},
        KindCase{"OtherKindOnANamedHunt", Creature::Prey, "Gazelle", Task::NamesZebra, false,
                 SenseKind::Prey},
        KindCase{"NamedWildIsTheTarget", Creature::Wild, "Hyena", Task::NamesHyena, false, SenseKind::Target},
        KindCase{"WildOnAnotherNamedHunt", Creature::Wild, "Hyena", Task::NamesZebra, false, SenseKind::Wild},
        KindCase{"NamedKindOfAStoppedChecker", Creature::Prey, "Zebra", Task::Disabled, false,
                 SenseKind::Prey},
        KindCase{"TheLevelsMate", Creature::Mate, "", Task::MateLevel, false, SenseKind::Target},
        KindCase{"ACompanionNoTaskNames", Creature::StrayCompanion, "", Task::MateLevel, false,
                 SenseKind::None},
        KindCase{"TheTutorialsGoat", Creature::Prey, "Goat", Task::TutorialGoat, false, SenseKind::Target},
        KindCase{"TheTutorialsGoatDead", Creature::Prey, "Goat", Task::TutorialGoat, true, SenseKind::None},
        KindCase{"NotACreature", Creature::Rock, "", Task::NamesZebra, false, SenseKind::None}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
