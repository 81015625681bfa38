// The level content: the shipped animals and levels read cleanly and hold what the
// game promises (twenty levels in a teaching order, every kind of task, free roam full
// of every animal); malformed files give a message naming file, line and field; and
// the built worlds carry their checkers and animals, inactive until played.
#include <filesystem>
#include <fstream>
#include <set>

#include "game/hud/GameTutorial.h"
#include "platform/core/TextFile.h"
#include "scenes/level/LevelData.h"
#include "scenes/level/LevelWorlds.h"
#include "scenes/world/SavannaWorld.h"
#include "tests/game/AnimalFixture.h"

namespace {

using scenes::LevelTask;

// PROWL_SOURCE_DIR has to be defined as a macro when this file is compiled. The tests read the
// shipped data under it, so an edit to those files can fail a test here without a change to the
// code.
std::string DataDir() { return std::string(PROWL_SOURCE_DIR) + "/data"; }

// The animals are loaded first because the level loader takes them to check its herds against. A
// failed ASSERT in SetUp keeps the test body from running, so the tests can use both results
// without checking them again.
struct Content : ::testing::Test {
  scenes::prefabs::AnimalDataResult animals;
  scenes::LevelDataResult levels;
  void SetUp() override {
    animals = scenes::prefabs::LoadAnimals(DataDir() + "/animals.toml");
    ASSERT_TRUE(animals.ok()) << animals.error;
    levels = scenes::LoadLevels(DataDir() + "/levels.toml", animals);
    ASSERT_TRUE(levels.ok()) << levels.error;
  }
  // Levels are counted from 1 here, so Level(4) is levels[3]. The number isn't checked: Level(0)
  // would turn -1 into the largest size_t, so n must run from 1 to the number of levels.
  const scenes::LevelSpec& Level(int n) const { return levels.levels[static_cast<size_t>(n - 1)]; }
};

TEST_F(Content, TheShippedAnimalsCoverPreyWildAndSmallPrey) {
  for (const char* prey : {"Deer", "Zebra", "Gazelle", "Goat", "Buffalo"}) {
    const scenes::prefabs::AnimalSpec* a = animals.Find(prey);
    ASSERT_NE(a, nullptr) << prey;
    EXPECT_FALSE(a->wild);
    EXPECT_EQ(a->tag, "Enemy");
  }
  for (const char* wild : {"Hyena", "Wolf", "Bear", "Rhino"}) {
    const scenes::prefabs::AnimalSpec* a = animals.Find(wild);
    ASSERT_NE(a, nullptr) << wild;
    EXPECT_TRUE(a->wild);
    EXPECT_GT(a->damage, 0);
    // With the attack range inside the follow range there is a band where the animal is already
    // after the lion but can't strike it yet.
    EXPECT_LT(a->attackRange, a->followRange);
  }
  // Small prey carry a tag of their own, so a search for "Enemy", like those in the world tests
  // below, doesn't count them.
  EXPECT_EQ(animals.Find("Rabbit")->tag, "Rabbit");
  EXPECT_EQ(animals.Find("Chicken")->tag, "Chicken");
}

TEST_F(Content, TheFirstLevelsTeachInAFixedOrder) {
  // The ASSERT ends the test here on a wrong count, before Level(n) reads past the end of the
  // list.
  ASSERT_EQ(levels.levels.size(), 20u);
  // 1: the tutorial world, its spawn near the cave, a goat.
  EXPECT_EQ(Level(1).task, LevelTask::Kill);
  // The spawn must lie less than 40 units from (0, 60) on the ground plane. A spawn at (24, 92)
  // would be hypot(24, 32) = 40 away and would fail, since the bound itself is out.
  EXPECT_LT(std::hypot(Level(1).spawn.x - 0.0f, Level(1).spawn.y - 60.0f), 40.0f);
  ASSERT_EQ(Level(1).herds.size(), 1u);
  EXPECT_EQ(Level(1).herds[0].animal, "Goat");
  // 2: a checkpoint. 3: three kills. 4: two kills including a zebra, with a point.
  EXPECT_EQ(Level(2).task, LevelTask::Checkpoint);
  EXPECT_EQ(Level(3).task, LevelTask::Kill);
  EXPECT_EQ(Level(3).kills, 3);
  // An empty killName means that a kill of whatever kind counts towards the three.
  EXPECT_TRUE(Level(3).killName.empty());
  EXPECT_EQ(Level(4).kills, 2);
  EXPECT_EQ(Level(4).killName, "Zebra");
  EXPECT_TRUE(Level(4).hasPoint);
  // 5: a mate.
  EXPECT_EQ(Level(5).task, LevelTask::Mate);
}

TEST_F(Content, EveryKindOfTaskIsPlayedAndTheLevelsGrowHarder) {
  // The flags are ORed over the levels, so one level of a kind is enough to set its flag, and one
  // level may set several.
  bool checkpoint = false, mate = false, cub = false, kill = false, friendly = false, namedWithPoint = false,
       namedWithout = false;
  for (const scenes::LevelSpec& l : levels.levels) {
    checkpoint |= l.task == LevelTask::Checkpoint;
    mate |= l.task == LevelTask::Mate;
    cub |= l.task == LevelTask::Cub;
    // A plain kill level names no kind and isn't friendly. Without both conditions a special kill
    // level could stand in for the plain one and hide that it is gone.
    kill |= l.task == LevelTask::Kill && l.killName.empty() && !l.friendly;
    friendly |= l.friendly;
    namedWithPoint |= !l.killName.empty() && l.hasPoint;
    namedWithout |= !l.killName.empty() && !l.hasPoint;
  }
  EXPECT_TRUE(checkpoint && mate && cub && kill && friendly && namedWithPoint && namedWithout);
  // More to do later on: the hardest kill level asks for the most kills.
  EXPECT_EQ(Level(20).kills, 10);
  int wildEarly = 0, wildLate = 0;
  for (int n = 1; n <= 20; ++n) {
    for (const scenes::HerdSpec& h : Level(n).herds) {
      // The conditional picks which counter grows: a wild herd of 4 in level 5 adds 4 to
      // wildEarly, the same herd in level 6 adds 4 to wildLate. Find's result is used unchecked
      // because the parser refuses a herd whose animal isn't in the animals file, as the
      // unknown_animal case below shows.
      if (animals.Find(h.animal)->wild) (n <= 5 ? wildEarly : wildLate) += h.count;
    }
  }
  EXPECT_EQ(wildEarly, 0);
  EXPECT_GT(wildLate, 20);
}

// The world fills up level by level: prey and wild animals each rise or hold. Level 9
// keeps its six animals: its wolves' stand-down scenario depends on the crowd it has.
TEST_F(Content, AnimalsAndWildAnimalsRiseOrHoldLevelByLevel) {
  int prevPrey = 0, prevWild = 0;
  for (int n = 1; n <= 20; ++n) {
    int prey = 0, wild = 0;
    // Counts are summed per level over its herds, so a level may swap one kind for another as long
    // as its prey total and its wild total don't drop.
    for (const scenes::HerdSpec& h : Level(n).herds) (animals.Find(h.animal)->wild ? wild : prey) += h.count;
    EXPECT_GE(wild, prevWild) << "level " << n;
    // Level 9 is left out of the prey check and doesn't update prevPrey, so level 10 is measured
    // against level 8. With 12 prey in level 8 and 4 in level 9, level 10 still needs at least 12.
    // The wild count is checked in level 9 like elsewhere.
    if (n != 9) {
      EXPECT_GE(prey, prevPrey) << "level " << n;
      prevPrey = prey;
    }
    prevWild = wild;
  }
}

// Where a herd's animals stand comes from its `scatter` (its line when left out). Every
// shipped herd writes its own, so lines added above one move none of its animals.
TEST_F(Content, AHerdScattersByItsOwnNumberOrItsLine) {
  const std::optional<std::string> file = engine::ReadTextFile(DataDir() + "/levels.toml");
  ASSERT_TRUE(file);
  // The text put in front is one comment line and one blank line, so the data stays the same while
  // every line number grows by 2.
  const scenes::LevelDataResult moved =
      scenes::ParseLevels("# a new note\n\n" + *file, "levels.toml", animals);
  ASSERT_TRUE(moved.ok()) << moved.error;
  for (size_t n = 0; n < levels.levels.size(); ++n) {
    const auto& was = levels.levels[n].herds;
    const auto& now = moved.levels[n].herds;
    ASSERT_EQ(was.size(), now.size());
    for (size_t k = 0; k < was.size(); ++k) {
      // The line must have moved while the scatter stayed. If a herd had no scatter of its own,
      // its number would follow the line and the next check would fail for it.
      EXPECT_EQ(now[k].line, was[k].line + 2);
      EXPECT_EQ(now[k].scatter, was[k].scatter) << "level " << n + 1 << " herd " << k;
    }
  }
  // Without the key the herd's line decides: level 2's first herd loses its `scatter`.
  const std::string key = "scatter = " + std::to_string(Level(2).herds[0].scatter) + "\n";
  std::string without = *file;
  // The search stops at the first match in the whole file. A herd further up with the same scatter
  // would lose its line instead, so level 2's first herd needs a number not used before it.
  const size_t at = without.find(key);
  ASSERT_NE(at, std::string::npos);
  without.erase(at, key.size());
  const scenes::LevelDataResult plain = scenes::ParseLevels(without, "levels.toml", animals);
  ASSERT_TRUE(plain.ok()) << plain.error;
  // Both values come from the same parse, so it doesn't matter that taking out a line moves the
  // rest of the file up by one.
  EXPECT_EQ(plain.levels[1].herds[0].scatter, plain.levels[1].herds[0].line);
}

TEST_F(Content, EarlyLevelsArePlayedByDayAndEveryTimeOfDayComesUp) {
  ASSERT_EQ(levels.levels.size(), 20u);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Level(n).timeOfDay, scenes::TimeOfDay::Noon) << "level " << n;
  std::set<scenes::TimeOfDay> seen;
  for (const scenes::LevelSpec& l : levels.levels) seen.insert(l.timeOfDay);
  // The set drops repeats, so its size is the number of different times in use. A time of day
  // added to the names needs a level that is played at it, or this fails.
  EXPECT_EQ(seen.size(), std::size(scenes::kTimeOfDayNames));
}

TEST_F(Content, FreeRoamHoldsEveryAnimal) {
  std::set<std::string> kinds;
  int total = 0;
  for (const scenes::HerdSpec& h : levels.freeRoam.herds) {
    kinds.insert(h.animal);
    total += h.count;
  }
  // Comparing sizes is enough to show that the kinds are the same: the parser refuses herds of
  // unknown animals and refuses two animals with one name, so neither side can hold an extra or a
  // repeated entry.
  EXPECT_EQ(kinds.size(), animals.animals.size());
  EXPECT_GE(total, 50);
}

// One broken level 3 and the words its error must hold. The name becomes the end of the test's
// name, where googletest takes letters, digits and underscores, so no spaces or dashes.
struct BadCase {
  const char* name;
  const char* levelBody;  // replaces level 3's task lines
  const char* message;    // the error must hold this
};

// Content is the base because the parser needs the loaded animals for its herd checks, and SetUp
// has them ready before each case.
struct BadLevels : Content, ::testing::WithParamInterface<BadCase> {};

// Level 3's own lines replaced, everything else as shipped.
std::string WithLevelThree(const std::string& shipped, const std::string& body) {
  // This must match the opening of level 3 in the shipped file to the letter. Whoever rewords that
  // objective has to change it here too, or the cut below has no place to start.
  const std::string head = "[[level]]\nobjective = \"Kill 3 animals, then go back to your cave.\"";
  const size_t at = shipped.find(head);
  // "[[level]]" and its newline are 10 characters, so the search starts after level 3's own header
  // and stops at level 4's. Herd headers don't match, because "[[level.herd]]" has a dot where the
  // closing brackets would be.
  const size_t end = shipped.find("[[level]]", at + 10);
  // Level 3's own herds go with its lines, so a body that needs animals has to bring its herd
  // along.
  return shipped.substr(0, at) + "[[level]]\n" + body + "\n" + shipped.substr(end);
}

TEST_P(BadLevels, NameTheFileLineAndField) {
  const std::optional<std::string> file = engine::ReadTextFile(DataDir() + "/levels.toml");
  ASSERT_TRUE(file.has_value());
  const std::string& shipped = *file;
  const std::string text = WithLevelThree(shipped, GetParam().levelBody);
  const scenes::LevelDataResult r = scenes::ParseLevels(text, "levels.toml", animals);
  EXPECT_FALSE(r.ok());
  // Levels 1 and 2 are still good in this text, but one bad field empties the whole result, so a
  // caller can't play half a file.
  EXPECT_TRUE(r.levels.empty());
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
  // rfind with position 0 can match just at the start, so this asks whether the error begins with
  // the file name.
  EXPECT_EQ(r.error.rfind("levels.toml:", 0), 0u) << r.error;
}

// Levels in messages count from 0, so level[2] is level 3. In too_many_kills one herd of 3 goats
// faces kills = 4, so the parser refuses it. In stars_above_the_time, 150 seconds for three stars
// doesn't fit a time of 100. time_not_a_number also asks for a kill without having a herd, yet its
// error must name the time. The syntax case expects no field, since broken text has none to name.
INSTANTIATE_TEST_SUITE_P(
    Messages, BadLevels,
    ::testing::Values(
        BadCase{"unknown_task",
                "objective = \"x\"\ntask = \"fly\"\ntime = 100\nthree_stars = 50\ntwo_stars = 20\n"
                "one_star = 5\nspawn = [0, 0]",
                "level[2].task: must be"},
        BadCase{"time_not_a_number",
                "objective = \"x\"\ntask = \"kill\"\nkills = 1\ntime = \"long\"\nthree_stars = 50\ntwo_stars "
                "= 20\n"
                "one_star = 5\nspawn = [0, 0]",
                "level[2].time: must be a number"},
        BadCase{"missing_spawn",
                "objective = \"x\"\ntask = \"checkpoint\"\npoint = [1, 1]\ntime = 100\n"
                "three_stars = 50\ntwo_stars = 20\none_star = 5",
                "level[2].spawn: missing"},
        BadCase{
            "too_many_kills",
            "objective = \"x\"\ntask = \"kill\"\nkills = 4\ntime = 100\nthree_stars = 50\ntwo_stars = 20\n"
            "one_star = 5\nspawn = [0, 0]\n[[level.herd]]\nanimal = \"Goat\"\ncount = 3\nat = [5, 5]",
            "level[2].kills: asks for 4 kills but the level has only 3"},
        BadCase{
            "unknown_animal",
            "objective = \"x\"\ntask = \"kill\"\nkills = 1\ntime = 100\nthree_stars = 50\ntwo_stars = 20\n"
            "one_star = 5\nspawn = [0, 0]\n[[level.herd]]\nanimal = \"Unicorn\"\nat = [5, 5]",
            "level[2].herd[0].animal: \"Unicorn\" is not in the animals file"},
        BadCase{
            "named_kind_absent",
            "objective = \"x\"\ntask = \"kill\"\nkills = 1\nkill_name = \"Zebra\"\ntime = 100\nthree_stars = "
            "50\n"
            "two_stars = 20\none_star = 5\nspawn = [0, 0]\n[[level.herd]]\nanimal = \"Goat\"\nat = [5, 5]",
            "level[2].kill_name: the level has no Zebra"},
        BadCase{"stars_above_the_time",
                "objective = \"x\"\ntask = \"checkpoint\"\npoint = [1, 1]\ntime = 100\nthree_stars = 150\n"
                "two_stars = 20\none_star = 5\nspawn = [0, 0]",
                "level[2].three_stars: must be below"},
        BadCase{"checkpoint_without_point",
                "objective = \"x\"\ntask = \"checkpoint\"\ntime = 100\nthree_stars = 50\ntwo_stars = 20\n"
                "one_star = 5\nspawn = [0, 0]",
                "level[2].point: a checkpoint level needs its point"},
        BadCase{"point_off_the_world",
                "objective = \"x\"\ntask = \"checkpoint\"\npoint = [900, 1]\ntime = 100\nthree_stars = 50\n"
                "two_stars = 20\none_star = 5\nspawn = [0, 0]",
                "level[2].point: must be a point"},
        BadCase{"unknown_field",
                "objective = \"x\"\ntask = \"checkpoint\"\npoint = [1, 1]\nspeed = 3\ntime = 100\n"
                "three_stars = 50\ntwo_stars = 20\none_star = 5\nspawn = [0, 0]",
                "level[2].speed: unknown field"},
        BadCase{"unknown_time_of_day",
                "objective = \"x\"\ntask = \"checkpoint\"\npoint = [1, 1]\ntime = 100\nthree_stars = 50\n"
                "two_stars = 20\none_star = 5\nspawn = [0, 0]\ntime_of_day = \"evening\"",
                "level[2].time_of_day: must be one of \"dawn\", \"noon\", \"dusk\", \"night\""},
        BadCase{
            "scatter_not_whole",
            "objective = \"x\"\ntask = \"kill\"\nkills = 1\ntime = 100\nthree_stars = 50\ntwo_stars = 20\n"
            "one_star = 5\nspawn = [0, 0]\n[[level.herd]]\nanimal = \"Goat\"\nat = [5, 5]\nscatter = 2.5",
            "level[2].herd[0].scatter: must be"},
        BadCase{"syntax", "objective = \"x\ntask = ", "levels.toml:"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(Content, AnErrorNamesTheLineItIsOn) {
  const std::string text = "fixed_reward = 100\n\n[[level]]\nobjective = \"x\"\ntask = \"kill\"\ntime = -4\n";
  const scenes::LevelDataResult r = scenes::ParseLevels(text, "data/levels.toml", animals);
  // The prefix holds the name just as it was passed in, with its "data/" part. The level also
  // lacks its stars and its spawn, but the error must open with the time.
  EXPECT_EQ(r.error.rfind("data/levels.toml:6: level[0].time:", 0), 0u) << r.error;
}

TEST_F(Content, MalformedAnimalsAreReportedNeverHalfLoaded) {
  const auto bad = [](const std::string& body) {
    return scenes::prefabs::ParseAnimals(
        "[[animal]]\nname = \"Goat\"\nmodel = \"goat\"\nwild = false\nwalk_speed = 1\n"
        "run_speed = 4\nhit_points = 50\nstop_distance = 2\ncall = \"x\"\n\n[[animal]]\n" +
            body,
        "animals.toml");
  };
  // Complete for prey, but wild = true makes damage a needed field, and it is left out.
  const scenes::prefabs::AnimalDataResult wild =
      bad("name = \"Wolf\"\nmodel = \"wolf\"\nwild = true\nwalk_speed = 1\nrun_speed = 4\nhit_points = 50\n"
          "stop_distance = 2\ncall = \"x\"");
  EXPECT_NE(wild.error.find("animal[1].damage: a wild animal needs damage above 0"), std::string::npos)
      << wild.error;
  // The goat before the wolf was fine, and still it isn't handed out.
  EXPECT_TRUE(wild.animals.empty());
  const scenes::prefabs::AnimalDataResult model =
      bad("name = \"Cat\"\nmodel = \"cat\"\nwild = false\nwalk_speed = 1\nrun_speed = 4\nhit_points = 5\n"
          "stop_distance = 2\ncall = \"x\"");
  EXPECT_EQ(model.error.rfind("animals.toml:13: animal[1].model: unknown model \"cat\"", 0), 0u)
      << model.error;
  // Every field is in order by itself; the entry fails because the goat at the top of the wrapper
  // already has its name.
  const scenes::prefabs::AnimalDataResult twice =
      bad("name = \"Goat\"\nmodel = \"goat\"\nwild = false\nwalk_speed = 1\nrun_speed = 4\nhit_points = 5\n"
          "stop_distance = 2\ncall = \"x\"");
  EXPECT_NE(twice.error.find("animal[1].name: \"Goat\" is already used"), std::string::npos) << twice.error;
}

struct Worlds : AnimalFixture {};

TEST_F(Worlds, EachLevelWorldCarriesItsCheckerAndAnimalsAndStaysOffUntilPlayed) {
  // The builders below take no directory, so the content directory has to be set before they run.
  scenes::SetLevelContentDir(DataDir());
  const scenes::SavannaWorld savanna = scenes::GenerateSavanna(7);
  std::vector<engine::Ref<engine::Entity>> levels;
  scenes::FreeModeWorld free;
  Load([&](engine::Scene& s) {
    scenes::BuildLevelWorlds(s, savanna, levels);
    free = scenes::BuildFreeModeWorld(s, savanna);
  });
  ASSERT_EQ(levels.size(), 20u);
  // A content file that fails to load is logged with its name, as the bad content test below
  // relies on, so a log without the name shows that the real levels were built.
  EXPECT_FALSE(engine::Log::Contains("levels.toml"));
  std::vector<engine::Entity*> live;
  scene->FindAllWithTag("Enemy", live);
  EXPECT_TRUE(live.empty());  // every animal belongs to a world, all inactive

  for (size_t i = 0; i < levels.size(); ++i) {
    engine::Entity* world = levels[i].Get();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->name(), "Level" + std::to_string(i + 1));
    EXPECT_FALSE(world->activeSelf());
    auto* checker = world->GetComponent<LevelObjectivesChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->LevelSpawnPoint);
    EXPECT_GT(checker->LevelTime, 0.0f);
    EXPECT_FALSE(checker->ObjectiveText.empty());
  }
  // Level 4: the named kill's point waits, switched off.
  auto* four = levels[3]->GetComponent<LevelObjectivesChecker>();
  ASSERT_TRUE(four->FirstTrigger);
  EXPECT_FALSE(four->FirstTrigger->activeSelf());
  EXPECT_EQ(four->FirstTrigger->tag(), "FirstTrigger");
  // Level 5: the mate waits at the point with her follower off.
  auto* five = levels[4]->GetComponent<LevelObjectivesChecker>();
  ASSERT_TRUE(five->Mate);
  // The mate's follower must start switched off, since releasing it is the checker's work once the
  // lion has come to the point.
  EXPECT_FALSE(five->Mate->GetComponent<LionesFollow>()->enabled());
  EXPECT_LT(
      engine::math::Distance(five->Mate->transform().position(), five->FirstTrigger->transform().position()),
      1.0f);
  // Level 1 carries the tutorial with its spawn point and goat.
  auto* tutorial = levels[0]->GetComponent<GameTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->TutorialSpawnPoint);
  ASSERT_TRUE(tutorial->Goat);
  EXPECT_EQ(tutorial->Goat->name(), "Goat");

  // Switching a world on brings its animals, and only its animals, into play.
  levels[2]->SetActive(true);
  Steps(1);
  scene->FindAllWithTag("Enemy", live);
  EXPECT_EQ(live.size(), 5u);
  for (engine::Entity* e : live) EXPECT_EQ(e->parent(), levels[2].Get());
  ASSERT_NE(free.world, nullptr);
  EXPECT_EQ(free.spawnPoint->name(), "SpawnPointFreeMode");
}

TEST_F(Worlds, OnlyThePlayedWorldIsFilledAndEveryRootKeepsItsNameAndChecker) {
  scenes::SetLevelContentDir(DataDir());
  const scenes::SavannaWorld savanna = scenes::GenerateSavanna(7);
  struct Case {
    int filledLevel;
    bool freeRoamFilled;
  };
  // A level from early on, the last level and free roam. A filledLevel of 0 matches no level,
  // because levels count from 1, so in the third case all twenty stay bare.
  for (const Case c : {Case{3, false}, Case{20, false}, Case{0, true}}) {
    SCOPED_TRACE(c.filledLevel);
    std::vector<engine::Ref<engine::Entity>> levels;
    scenes::FreeModeWorld free;
    Load([&](engine::Scene& s) {
      scenes::BuildLevelWorlds(s, savanna, levels, c.filledLevel);
      free = scenes::BuildFreeModeWorld(s, savanna, c.freeRoamFilled);
    });
    ASSERT_EQ(levels.size(), 20u);
    for (size_t i = 0; i < levels.size(); ++i) {
      engine::Entity* world = levels[i].Get();
      ASSERT_NE(world, nullptr);
      EXPECT_EQ(world->name(), "Level" + std::to_string(i + 1));
      EXPECT_FALSE(world->activeSelf());
      auto* checker = world->GetComponent<LevelObjectivesChecker>();
      ASSERT_NE(checker, nullptr);
      EXPECT_FALSE(checker->ObjectiveText.empty());
      // For filledLevel 20 this holds at i = 19 alone; for 0 it holds at no index.
      const bool played = static_cast<int>(i) + 1 == c.filledLevel;
      // An unfilled world keeps its root, name, checker and objective text, but has no children
      // and no spawn point. Code that reads LevelSpawnPoint must therefore expect it to be unset
      // on a level that isn't played.
      EXPECT_EQ(!world->transform().children().empty(), played) << world->name();
      EXPECT_EQ(static_cast<bool>(checker->LevelSpawnPoint), played) << world->name();
    }
    ASSERT_NE(free.world, nullptr);
    EXPECT_EQ(free.spawnPoint->name(), "SpawnPointFreeMode");
    EXPECT_EQ(free.world->transform().children().size() > 1,
              c.freeRoamFilled);  // the spawn point, then herds

    // Playing the filled world brings its animals; an unfilled one has none to bring.
    engine::Entity* played =
        c.filledLevel > 0 ? levels[static_cast<size_t>(c.filledLevel - 1)].Get() : free.world;
    played->SetActive(true);
    Steps(1);
    std::vector<engine::Entity*> live;
    scene->FindAllWithTag("Enemy", live);
    EXPECT_FALSE(live.empty());
    // Animals hang directly under their world's root, so the parent tells which world brought
    // them.
    for (engine::Entity* e : live) EXPECT_EQ(e->parent(), played);
  }
}

TEST_F(Worlds, BadContentLeavesPlayableEmptyWorldsAndSaysWhy) {
  const std::string dir = ::testing::TempDir() + "/prowl-bad-content";
  std::filesystem::create_directories(dir);
  // The animals file is the good one, which leaves levels.toml as the one thing wrong. Overwriting
  // matters because the directory may still be there from an earlier run, and the copy would throw
  // on an existing file.
  std::filesystem::copy_file(DataDir() + "/animals.toml", dir + "/animals.toml",
                             std::filesystem::copy_options::overwrite_existing);
  {
    // The stream lives in its own block so that it is closed, and its text written out, before the
    // check below reads the file.
    std::ofstream out(dir + "/levels.toml");
    out << "fixed_reward = 100\n[[level]]\nobjective = 3\n";
  }
  EXPECT_NE(scenes::CheckLevelContent(dir).find("levels.toml:3: level[0].objective"), std::string::npos);
  scenes::SetLevelContentDir(dir);
  const scenes::SavannaWorld savanna = scenes::GenerateSavanna(7);
  std::vector<engine::Ref<engine::Entity>> levels;
  Load([&](engine::Scene& s) { scenes::BuildLevelWorlds(s, savanna, levels); });
  // The directory set above outlives the test, so it is put back to the shipped data for the tests
  // that run afterwards in the same process.
  scenes::SetLevelContentDir(DataDir());
  // All twenty roots are built even without usable content, so code that picks a level by its
  // index still finds one.
  EXPECT_EQ(levels.size(), 20u);
  bool logged = false;
  for (const std::string& line : engine::Log::Lines())
    logged |= line.find("levels.toml:3") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace

// Under the moon every animal notices the lion from a shorter distance (the file's
// night_senses share of its follow_range, never inside its strike or freeze reach); by
// day, dawn and dusk it keeps its full range.
TEST_F(Worlds, AtNightAnimalsNoticeTheLionFromNearer) {
  scenes::SetLevelContentDir(DataDir());
  const auto animals = scenes::prefabs::LoadAnimals(DataDir() + "/animals.toml");
  // The files are read here a second time, apart from the builder, to have the plain ranges to
  // compare the built animals with.
  const scenes::LevelDataResult data = scenes::LoadLevels(DataDir() + "/levels.toml", animals);
  ASSERT_TRUE(data.ok()) << data.error;
  // With a share of 1 the night would be no different from the day, and the comparison below would
  // prove nothing about it.
  EXPECT_LT(data.nightSenses, 1.0f);
  const scenes::SavannaWorld savanna = scenes::GenerateSavanna(7);
  std::vector<engine::Ref<engine::Entity>> levels;
  Load([&](engine::Scene& s) { scenes::BuildLevelWorlds(s, savanna, levels); });
  ASSERT_EQ(levels.size(), 20u);
  int night = 0, day = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const bool moon = data.levels[i].timeOfDay == scenes::TimeOfDay::Night;
    for (engine::Transform* c : levels[i]->transform().children()) {
      const auto* ai = c->entity().GetComponent<EnemyAI>();
      // A world's children also include things that aren't animals, such as its spawn point and
      // its triggers; they have no EnemyAI and are passed over.
      if (!ai) continue;
      const scenes::prefabs::AnimalSpec* kind = animals.Find(ai->EnemyNameString);
      ASSERT_NE(kind, nullptr) << ai->EnemyNameString;
      // The night range is the share of the full range, but at least half a unit beyond the
      // strike. With a share of 0.5, a follow range of 20 and a strike of 3 give max(10, 3.5) =
      // 10, while a strike of 12 gives max(10, 12.5) = 12.5.
      const float want =
          moon ? std::max(kind->followRange * data.nightSenses, kind->attackRange + 0.5f) : kind->followRange;
      EXPECT_FLOAT_EQ(ai->FollowRange, want) << levels[i]->name() << "/" << c->entity().name();
      EXPECT_GT(ai->FollowRange, ai->AttackRange);
      ++(moon ? night : day);
    }
  }
  // Both counts must be above 0, or one half of the rule would have passed without an animal to
  // test it on.
  EXPECT_GT(night, 0);
  EXPECT_GT(day, 0);
}
