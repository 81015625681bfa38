#include "scenes/level/LevelData.h"

#include "scenes/prefabs/TomlFields.h"

namespace scenes {

namespace {

using content::TomlField;
using content::Where;

constexpr double kWorldReach = 185.0;  // metres from the centre a point may lie

std::string At(const std::string& source, const toml::table& t, std::string_view key) {
  const toml::node* n = t.get(key);
  return Where(source, n ? n->source() : t.source());
}

std::string ReadHerds(const std::string& source, const toml::table& t, const std::string& what,
                      const prefabs::AnimalDataResult& animals, std::vector<HerdSpec>& out) {
  const toml::node* node = t.get("herd");
  if (!node) return {};
  const toml::array* list = node->as_array();
  if (!list)
    return Where(source, node->source()) + ": " + what + "herd: must be a list of [[...herd]] tables";
  int index = 0;
  for (const toml::node& n : *list) {
    const std::string where = what + "herd[" + std::to_string(index) + "].";
    const toml::table* h = n.as_table();
    if (!h) return Where(source, n.source()) + ": " + where + ": must be a table";
    HerdSpec herd;
    herd.line = static_cast<int>(h->source().begin.line);
    TomlField fields[] = {
        {"animal", true, TomlField::Text, 0, 0, &herd.animal},
        {"count", false, TomlField::Int, 1, 60, &herd.count},
        {"at", true, TomlField::Point, -kWorldReach, kWorldReach, &herd.at},
        {"spread", false, TomlField::Number, 0, 60, &herd.spread},
        {"name", false, TomlField::Text, 0, 0, &herd.entityName},
    };
    std::string error = content::ReadFields(source, *h, where, fields, std::size(fields));
    if (!error.empty()) return error;
    if (!animals.Find(herd.animal)) {
      return At(source, *h, "animal") + ": " + where + "animal: \"" + herd.animal +
             "\" is not in the animals file";
    }
    if (!herd.entityName.empty() && herd.count != 1) {
      return At(source, *h, "name") + ": " + where + "name: only a herd of one animal can be named";
    }
    out.push_back(std::move(herd));
    ++index;
  }
  return {};
}

// Animals the lion can strike down (small prey is caught, not killed).
int Killable(const std::vector<HerdSpec>& herds, const prefabs::AnimalDataResult& animals,
             const std::string& only = {}) {
  int n = 0;
  for (const HerdSpec& h : herds) {
    const prefabs::AnimalSpec* a = animals.Find(h.animal);
    if (a && a->tag == "Enemy" && (only.empty() || a->name == only)) n += h.count;
  }
  return n;
}

std::string ReadLevel(const std::string& source, const toml::table& t, int index,
                      const prefabs::AnimalDataResult& animals, LevelSpec& l) {
  const std::string what = "level[" + std::to_string(index) + "].";
  l.number = index + 1;
  l.line = static_cast<int>(t.source().begin.line);
  std::string task;
  TomlField fields[] = {
      {"objective", true, TomlField::Text, 0, 0, &l.objective},
      {"task", true, TomlField::Text, 0, 0, &task},
      {"time", true, TomlField::Number, 10, 3600, &l.time},
      {"three_stars", true, TomlField::Number, 0, 3600, &l.threeStars},
      {"two_stars", true, TomlField::Number, 0, 3600, &l.twoStars},
      {"one_star", true, TomlField::Number, 0, 3600, &l.oneStar},
      {"spawn", true, TomlField::Point, -kWorldReach, kWorldReach, &l.spawn},
      {"spawn_yaw", false, TomlField::Number, -360, 360, &l.spawnYaw},
      {"kills", false, TomlField::Int, 0, 200, &l.kills},
      {"kill_name", false, TomlField::Text, 0, 0, &l.killName},
      {"friend", false, TomlField::Bool, 0, 0, &l.friendly},
      {"point", false, TomlField::Point, -kWorldReach, kWorldReach, &l.point, &l.hasPoint},
      {"home_beacon", false, TomlField::Bool, 0, 0, &l.homeBeacon},
  };
  std::string error = content::ReadFields(source, t, what, fields, std::size(fields), {"herd"});
  if (!error.empty()) return error;
  error = ReadHerds(source, t, what, animals, l.herds);
  if (!error.empty()) return error;

  auto fail = [&](std::string_view key, const std::string& why) {
    return At(source, t, key) + ": " + what + std::string(key) + ": " + why;
  };
  if (l.objective.empty()) return fail("objective", "must not be empty");
  if (!(l.threeStars < l.time)) return fail("three_stars", "must be below the level's time");
  if (l.twoStars > l.threeStars) return fail("two_stars", "must not be above three_stars");
  if (l.oneStar > l.twoStars) return fail("one_star", "must not be above two_stars");

  if (task == "kill") {
    l.task = LevelTask::Kill;
    if (l.kills < 1) return fail("kills", "a kill level needs kills of 1 or more");
    const int killable = Killable(l.herds, animals);
    if (l.kills > killable) {
      return fail("kills", "asks for " + std::to_string(l.kills) + " kills but the level has only " +
                               std::to_string(killable) + " animals to strike down");
    }
    if (!l.killName.empty()) {
      const prefabs::AnimalSpec* target = animals.Find(l.killName);
      if (!target) return fail("kill_name", "\"" + l.killName + "\" is not in the animals file");
      if (target->tag != "Enemy") return fail("kill_name", "\"" + l.killName + "\" is caught, not killed");
      if (Killable(l.herds, animals, l.killName) == 0)
        return fail("kill_name", "the level has no " + l.killName);
      if (l.friendly) return fail("friend", "only a kill level without kill_name can be friendly");
    } else if (l.hasPoint) {
      return fail("point", "a kill level has a task-1 point only with kill_name");
    }
  } else if (task == "checkpoint" || task == "mate" || task == "cub") {
    l.task = task == "checkpoint" ? LevelTask::Checkpoint : task == "mate" ? LevelTask::Mate : LevelTask::Cub;
    if (!l.hasPoint) return fail("point", "a " + task + " level needs its point");
    if (l.kills != 0) return fail("kills", "only kill levels count kills");
    if (!l.killName.empty()) return fail("kill_name", "only kill levels name a kill");
    if (l.friendly) return fail("friend", "only kill levels can be friendly");
  } else {
    return fail("task", "must be \"kill\", \"checkpoint\", \"mate\" or \"cub\"");
  }
  return {};
}

std::string ReadFreeRoam(const std::string& source, const toml::node* node,
                         const prefabs::AnimalDataResult& animals, FreeRoamSpec& f) {
  if (!node) return source + ":1: free_roam: missing";
  const toml::table* t = node->as_table();
  if (!t) return Where(source, node->source()) + ": free_roam: must be a table";
  TomlField fields[] = {
      {"spawn", true, TomlField::Point, -kWorldReach, kWorldReach, &f.spawn},
      {"spawn_yaw", false, TomlField::Number, -360, 360, &f.spawnYaw},
  };
  std::string error = content::ReadFields(source, *t, "free_roam.", fields, std::size(fields), {"herd"});
  if (!error.empty()) return error;
  error = ReadHerds(source, *t, "free_roam.", animals, f.herds);
  if (!error.empty()) return error;
  // Free roam shows off the whole world: every kind must roam it.
  for (const prefabs::AnimalSpec& a : animals.animals) {
    bool found = false;
    for (const HerdSpec& h : f.herds) found = found || h.animal == a.name;
    if (!found) return Where(source, t->source()) + ": free_roam.herd: has no " + a.name;
  }
  return {};
}

}  // namespace

LevelDataResult ParseLevels(const std::string& text, const std::string& sourceName,
                            const prefabs::AnimalDataResult& animals) {
  LevelDataResult result;
  toml::table root;
  if (!content::ParseToml(text, sourceName, root, result.error)) return result;
  TomlField top[] = {{"fixed_reward", true, TomlField::Int, 0, 2500, &result.fixedReward}};
  result.error = content::ReadFields(sourceName, root, "", top, std::size(top), {"level", "free_roam"});
  if (result.ok()) {
    const toml::node* list = root.get("level");
    const toml::array* levels = list ? list->as_array() : nullptr;
    if (list && !levels)
      result.error = Where(sourceName, list->source()) + ": level: must be a list of [[level]] tables";
    int index = 0;
    for (size_t i = 0; levels && result.ok() && i < levels->size(); ++i) {
      const toml::node& node = *levels->get(i);
      const toml::table* t = node.as_table();
      if (!t) {
        result.error =
            Where(sourceName, node.source()) + ": level[" + std::to_string(index) + "]: must be a table";
        break;
      }
      LevelSpec spec;
      result.error = ReadLevel(sourceName, *t, index, animals, spec);
      if (!result.error.empty()) break;
      result.levels.push_back(std::move(spec));
      ++index;
    }
    if (result.ok() && result.levels.size() != static_cast<size_t>(kLevelCount)) {
      result.error = (list ? Where(sourceName, list->source()) : sourceName + ":1") + ": level: exactly " +
                     std::to_string(kLevelCount) + " [[level]] tables are needed, found " +
                     std::to_string(result.levels.size());
    }
  }
  if (result.ok()) result.error = ReadFreeRoam(sourceName, root.get("free_roam"), animals, result.freeRoam);
  if (!result.ok()) {  // never half-loaded
    result.levels.clear();
    result.freeRoam = {};
  }
  return result;
}

LevelDataResult LoadLevels(const std::string& path, const prefabs::AnimalDataResult& animals) {
  LevelDataResult result;
  std::string text;
  if (!content::ReadTextFile(path, text, result.error)) return result;
  return ParseLevels(text, path, animals);
}

}  // namespace scenes
