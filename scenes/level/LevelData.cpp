/*
 * Reads the level file into level and free-roam specs and refuses content that could not be
 * played. FromFile goes from the top-level keys to the levels and then to free roam, stopping at
 * the first error. The readers below it return an empty string on success and otherwise a message
 * that says where the problem is. The animal data must be loaded beforehand, because herds and
 * kill targets are checked against it.
 */
#include "scenes/level/LevelData.h"

#include "platform/content/ContentFile.h"
#include "platform/content/MessageText.h"

namespace scenes {

namespace {

using engine::ContentField;
using engine::ContentTable;
using engine::QuoteForMessage;

constexpr double kWorldReach = 185.0;  // metres from the centre a point may lie
// Herds per level (each up to 60 animals): enough for the busiest world, and a bound
// on how many animals one file can ask a level to build and start.
constexpr size_t kMaxHerds = 40;

// Appends to `out` as it goes, so after an error `out` may already hold the earlier herds;
// FromFile discards them.
std::string ReadHerds(const ContentTable& t, const std::string& what,
                      const prefabs::AnimalDataResult& animals, std::vector<HerdSpec>& out) {
  std::vector<ContentTable> list;
  std::string error = t.List(what, "herd", list);
  if (!error.empty()) return error;
  // Index kMaxHerds is the first table over the limit, the 41st, so the message points at the herd
  // where the excess begins.
  if (list.size() > kMaxHerds) {
    return list[kMaxHerds].Fail(
        what, "herd",
        std::to_string(list.size()) + " herds; a level holds at most " + std::to_string(kMaxHerds));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const ContentTable& h = list[i];
    const std::string where = what + "herd[" + std::to_string(i) + "].";
    HerdSpec herd;
    herd.line = h.line();
    herd.scatter = herd.line;
    const ContentField fields[] = {
        ContentField::Text("animal", &herd.animal),
        ContentField::Int("count", &herd.count, 1, 60).Optional(),
        ContentField::Point("at", &herd.at, -kWorldReach, kWorldReach),
        ContentField::Number("spread", &herd.spread, 0, 60).Optional(),
        ContentField::Text("name", &herd.entityName).Optional(),
        ContentField::Int("scatter", &herd.scatter, 0, 1000000).Optional(),
    };
    error = h.Read(where, fields);
    if (!error.empty()) return error;
    if (!animals.Find(herd.animal))
      return h.Fail(where, "animal", QuoteForMessage(herd.animal) + " is not in the animals file");
    if (!herd.entityName.empty() && herd.count != 1)
      return h.Fail(where, "name", "only a herd of one animal can be named");
    out.push_back(std::move(herd));
  }
  return {};
}

// Animals the lion can strike down (small prey is caught, not killed).
int Killable(const std::vector<HerdSpec>& herds, const prefabs::AnimalDataResult& animals,
             const std::string& only = {}) {
  // Adds up head counts, not herds: Enemy herds of 3 and 5 give 8, and a herd with another tag
  // adds nothing. With `only` set, just the herds of that animal count.
  int n = 0;
  for (const HerdSpec& h : herds) {
    const prefabs::AnimalSpec* a = animals.Find(h.animal);
    if (a && a->tag == "Enemy" && (only.empty() || a->name == only)) n += h.count;
  }
  return n;
}

// Reads the fields one by one first, then checks the rules that tie them together, since those
// need the herds and all the keys. Messages count from 0 and `number` from 1, so level[0] is
// number 1.
std::string ReadLevel(const ContentTable& t, int index, const prefabs::AnimalDataResult& animals,
                      LevelSpec& l) {
  const std::string what = "level[" + std::to_string(index) + "].";
  l.number = index + 1;
  l.line = t.line();
  std::string task;
  // The choice is read into an int, so the enum goes through one and is cast back below. Noon
  // stays when the key is absent. The cast is right only while kTimeOfDayNames keeps the order of
  // the enum's values.
  int timeOfDay = static_cast<int>(TimeOfDay::Noon);
  const ContentField fields[] = {
      ContentField::Text("objective", &l.objective),
      ContentField::Text("task", &task),
      ContentField::Number("time", &l.time, 10, 3600),
      ContentField::Number("three_stars", &l.threeStars, 0, 3600),
      ContentField::Number("two_stars", &l.twoStars, 0, 3600),
      ContentField::Number("one_star", &l.oneStar, 0, 3600),
      ContentField::Point("spawn", &l.spawn, -kWorldReach, kWorldReach),
      ContentField::Number("spawn_yaw", &l.spawnYaw, -360, 360).Optional(),
      ContentField::Int("kills", &l.kills, 0, 200).Optional(),
      ContentField::Text("kill_name", &l.killName).Optional(),
      ContentField::Bool("friend", &l.friendly).Optional(),
      ContentField::Point("point", &l.point, -kWorldReach, kWorldReach).Optional().Seen(&l.hasPoint),
      ContentField::Bool("home_beacon", &l.homeBeacon).Optional(),
      ContentField::Choice("time_of_day", &timeOfDay, kTimeOfDayNames).Optional(),
  };
  // "herd" is named here because those tables are read separately, by ReadHerds below.
  std::string error = t.Read(what, fields, {"herd"});
  if (!error.empty()) return error;
  l.timeOfDay = static_cast<TimeOfDay>(timeOfDay);
  error = ReadHerds(t, what, animals, l.herds);
  if (!error.empty()) return error;

  auto fail = [&](std::string_view key, const std::string& why) { return t.Fail(what, key, why); };
  if (l.objective.empty()) return fail("objective", "must not be empty");
  // Together these three checks keep time > three_stars >= two_stars >= one_star. With a time of
  // 120, limits of 60, 40 and 40 pass, while a three_stars of 120 is refused.
  if (!(l.threeStars < l.time)) return fail("three_stars", "must be below the level's time");
  if (l.twoStars > l.threeStars) return fail("two_stars", "must not be above three_stars");
  if (l.oneStar > l.twoStars) return fail("one_star", "must not be above two_stars");

  if (task == "kill") {
    l.task = LevelTask::Kill;
    if (l.kills < 1) return fail("kills", "a kill level needs kills of 1 or more");
    // Counts every Enemy animal of the level, whether or not a kill_name is set: herds of 3 and 4
    // allow up to 7 kills.
    const int killable = Killable(l.herds, animals);
    if (l.kills > killable) {
      return fail("kills", "asks for " + std::to_string(l.kills) + " kills but the level has only " +
                               std::to_string(killable) + " animals to strike down");
    }
    if (!l.killName.empty()) {
      const prefabs::AnimalSpec* target = animals.Find(l.killName);
      if (!target) return fail("kill_name", QuoteForMessage(l.killName) + " is not in the animals file");
      if (target->tag != "Enemy")
        return fail("kill_name", QuoteForMessage(l.killName) + " is caught, not killed");
      // The total was checked above, so here it is enough that at least one animal of the named
      // kind is present.
      if (Killable(l.herds, animals, l.killName) == 0)
        return fail("kill_name", "the level has no " + engine::EscapeForMessage(l.killName));
      if (l.friendly) return fail("friend", "only a kill level without kill_name can be friendly");
    } else if (l.hasPoint) {
      return fail("point", "a kill level has a task-1 point only with kill_name");
    }
  } else if (task == "checkpoint" || task == "mate" || task == "cub") {
    l.task = task == "checkpoint" ? LevelTask::Checkpoint : task == "mate" ? LevelTask::Mate : LevelTask::Cub;
    // Tests whether the key was given and not its value, because a point at the centre of the
    // world is a valid one.
    if (!l.hasPoint) return fail("point", "a " + task + " level needs its point");
    if (l.kills != 0) return fail("kills", "only kill levels count kills");
    if (!l.killName.empty()) return fail("kill_name", "only kill levels name a kill");
    if (l.friendly) return fail("friend", "only kill levels can be friendly");
  } else {
    return fail("task", "must be \"kill\", \"checkpoint\", \"mate\" or \"cub\"");
  }
  return {};
}

std::string ReadFreeRoam(const ContentTable& root, const prefabs::AnimalDataResult& animals,
                         FreeRoamSpec& f) {
  std::optional<ContentTable> t;
  std::string error = root.Section("", "free_roam", t);
  if (!error.empty()) return error;
  if (!t) return root.source() + ":1: free_roam: missing";
  const ContentField fields[] = {
      ContentField::Point("spawn", &f.spawn, -kWorldReach, kWorldReach),
      ContentField::Number("spawn_yaw", &f.spawnYaw, -360, 360).Optional(),
  };
  error = t->Read("free_roam.", fields, {"herd"});
  if (!error.empty()) return error;
  error = ReadHerds(*t, "free_roam.", animals, f.herds);
  if (!error.empty()) return error;
  // Free roam shows off the whole world: every kind must roam it.
  for (const prefabs::AnimalSpec& a : animals.animals) {
    // Any animal added to the animals file also needs a herd in free_roam, or the level file stops
    // loading.
    bool found = false;
    for (const HerdSpec& h : f.herds) found = found || h.animal == a.name;
    if (!found)
      return engine::OneLine(t->Where() + ": free_roam.herd: has no " + engine::EscapeForMessage(a.name));
  }
  return {};
}

LevelDataResult FromFile(const engine::ContentFile& file, const prefabs::AnimalDataResult& animals) {
  LevelDataResult result;
  result.error = file.error();
  const ContentTable root = file.root();
  const ContentField top[] = {ContentField::Int("fixed_reward", &result.fixedReward, 0, 2500),
                              ContentField::Number("night_senses", &result.nightSenses, 0.25, 1).Optional()};
  if (result.ok()) result.error = root.Read("", top, {"level", "free_roam"});
  std::vector<ContentTable> levels;
  if (result.ok()) result.error = root.List("", "level", levels);
  // The loop ends at the first bad level, and a level that failed is not added to the result.
  for (size_t i = 0; result.ok() && i < levels.size(); ++i) {
    LevelSpec spec;
    result.error = ReadLevel(levels[i], static_cast<int>(i), animals, spec);
    if (result.ok()) result.levels.push_back(std::move(spec));
  }
  if (result.ok() && result.levels.size() != static_cast<size_t>(kLevelCount)) {
    result.error = (root.Has("level") ? root.Where("level") : file.source() + ":1") + ": level: exactly " +
                   std::to_string(kLevelCount) + " [[level]] tables are needed, found " +
                   std::to_string(result.levels.size());
  }
  if (result.ok()) result.error = ReadFreeRoam(root, animals, result.freeRoam);
  if (!result.ok()) {  // never half-loaded
    // Only the levels and free roam are emptied; fixedReward and nightSenses may still hold what
    // was read, so callers must go by ok().
    result.levels.clear();
    result.freeRoam = {};
  }
  return result;
}

}  // namespace

LevelDataResult ParseLevels(const std::string& text, const std::string& sourceName,
                            const prefabs::AnimalDataResult& animals) {
  return FromFile(engine::ContentFile::Parse(text, sourceName), animals);
}

LevelDataResult LoadLevels(const std::string& path, const prefabs::AnimalDataResult& animals) {
  return FromFile(engine::ContentFile::Load(path), animals);
}

}  // namespace scenes
