/*
 * Judges one claim about the running game in two phases. While the script loads,
 * CheckScriptCondition finds the row for the keyword and has its check test the count and form of
 * the words after it. During the run, the row's reader gets the same words, fetches the actual
 * value, describes it in got and says whether the claim holds. Readers find a single entity
 * through ScriptRunner::Resolve, take widget, animation and sound state from the runner's
 * bindings, and ask the engine for the rest. An entity that Resolve cannot settle makes the claim
 * false, with the reason in got.
 */
#include "app/ScriptExpectations.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/ScriptRunner.h"
#include "app/ScriptValues.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"

namespace app {

using engine::Entity;
using engine::FieldList;
using engine::FieldRef;

namespace {

// True counts as 1 and false as 0. A word that does not parse raises no error here, so the row's
// check must have tested it.
double NumberAt(const ScriptArgs& a, size_t i) {
  double d = 0;
  ToNumberOrBool(a[i], d);
  return d;
}

std::string Flag(bool v) { return v ? "true" : "false"; }

// ---------------------------------------------------------------- checks

bool CheckPref(ArgCheck& c) {
  if (c.size() < 1) return c.Fail("pref needs a kind");
  const std::string& kind = c.args()[0];
  if (kind == "missing" || kind == "present") return c.Count(2);
  if (kind != "int" && kind != "float" && kind != "string")
    return c.Fail("pref kind must be int, float, string, missing or present");
  if (c.size() == 3) return kind == "string" || c.Number(2);  // no OP reads as ==
  if (!c.Count(4) || !c.Op(2)) return false;
  return kind == "string" || c.Number(3);
}

// The value is left untested because the type of the static is known only once ReadStatic finds
// it; text that does not parse shows up as a failure then.
bool CheckNameOpValue(ArgCheck& c) { return c.Count(3) && c.Op(1); }
bool CheckField(ArgCheck& c) { return c.Count(4) && c.Op(2); }
bool CheckText(ArgCheck& c) { return c.Count(2); }
bool CheckFlag(ArgCheck& c) { return c.Count(2) && c.Bool(1); }
bool CheckFill(ArgCheck& c) {
  if (c.size() != 2 && c.size() != 3) return c.Fail("fill takes PATH VALUE [TOLERANCE]");
  return c.Number(1) && (c.size() == 2 || c.Number(2));
}
// PATH PARAM OP VALUE, or PATH PARAM true|false for a flag.
bool CheckAnim(ArgCheck& c) {
  if (c.size() == 3) return c.Bool(2);
  return c.Count(4) && c.Op(2) && c.NumberOrBool(3);
}
bool CheckSound(ArgCheck& c) {
  if (!c.Count(2)) return false;
  if (c.args()[1] != "playing" && c.args()[1] != "stopped")
    return c.Fail("sound state must be playing or stopped");
  return true;
}
bool CheckOneWord(ArgCheck& c) { return c.Count(1); }
bool CheckScene(ArgCheck& c) { return c.Count(1) && c.Number(0); }
bool CheckOpNumber(ArgCheck& c) { return c.Count(2) && c.Op(0) && c.Number(1); }
// PATH near X Y Z [TOLERANCE] or PATH near TARGET [TOLERANCE].
bool CheckPosition(ArgCheck& c) {
  if (c.size() < 3 || c.args()[1] != "near")
    return c.Fail("position takes PATH near X Y Z [TOLERANCE] or PATH near TARGET [TOLERANCE]");
  // With three words the last is a target name, so any text will do; a fourth can only be a
  // tolerance. Five or six words mean coordinates, and then each word from X on must be a number.
  if (c.size() == 3) return true;
  if (c.size() == 4) return c.Number(3);
  if (c.size() == 5 || c.size() == 6) {
    for (size_t i = 2; i < c.size(); ++i) {
      if (!c.Number(i)) return false;
    }
    return true;
  }
  return c.Fail("position takes PATH near X Y Z [TOLERANCE] or PATH near TARGET [TOLERANCE]");
}
bool CheckDistance(ArgCheck& c) { return c.Count(4) && c.Op(2) && c.Number(3); }
bool CheckHeight(ArgCheck& c) { return c.Count(3) && c.Op(1) && c.Number(2); }
bool CheckCountOf(ArgCheck& c) { return c.Count(3) && c.Op(1) && c.Number(2); }
bool CheckMixer(ArgCheck& c) { return c.Count(3) && c.Op(1) && c.Number(2); }

// ---------------------------------------------------------------- readers

bool ReadPref(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  const std::string& kind = a[0];
  const std::string& key = a[1];
  if (kind == "missing" || kind == "present") {
    const bool has = engine::PrefStore::HasKey(key);
    got = has ? "present" : "missing";
    // missing holds when both sides are false, present when both are true.
    return (kind == "present") == has;
  }
  const bool implicitEq = a.size() == 3;
  const std::string op = implicitEq ? "==" : a[2];
  const std::string& value = implicitEq ? a[2] : a[3];
  double want = 0;
  if (kind == "int") {
    const int v = engine::PrefStore::GetInt(key);
    got = std::to_string(v);
    ToDouble(value, want);
    // Compared as doubles, so an int pref can be tested against a fraction: 3 > 2.5 holds.
    return CompareFloat(v, op, want);
  }
  if (kind == "float") {
    const float v = engine::PrefStore::GetFloat(key);
    got = FormatNumber(v);
    ToDouble(value, want);
    return CompareFloat(v, op, want);
  }
  const std::string v = engine::PrefStore::GetString(key);
  got = "\"" + v + "\"";
  return CompareText(v, op, value);
}

bool ReadStatic(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  const FieldRef* f = engine::StaticRegistry::Find(a[0]);
  // The comma expression stores the reason in got and returns false; other readers use the same
  // form.
  if (!f) return got = "no static " + a[0], false;
  bool bad;
  const bool ok = CompareField(*f, a[1], a[2], got, bad);
  if (bad) got += " (value does not parse)";
  return ok;
}

bool ReadField(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  const std::string& qual = a[1];
  // Splits at the first dot, so the component name cannot hold one while the field name can:
  // Health.max.x gives Health and max.x.
  const size_t dot = qual.find('.');
  if (dot == std::string::npos) return got = "field must be Component.field", false;
  const std::string comp = qual.substr(0, dot), field = qual.substr(dot + 1);
  for (const auto& c : e->components()) {
    // The first live component of that type settles the answer; a second one on the same entity is
    // not looked at.
    if (c->IsDestroyed() || c->TypeName() != comp) continue;
    FieldList fl;
    c->Fields(fl);
    // Kept in a local of this pass so that the entry added to fl can refer to it until
    // CompareField has read it.
    bool enabledFlag = c->enabled();
    // Every component's enabled flag can be read, as a scene editor shows it.
    if (field == "enabled" && !fl.Find("enabled")) fl.Add("enabled", enabledFlag);
    const FieldRef* f = fl.Find(field);
    if (!f) return got = comp + " has no public field " + field, false;
    bool bad;
    const bool ok = CompareField(*f, a[2], a[3], got, bad);
    if (bad) got += " (value does not parse)";
    return ok;
  }
  return got = "no " + comp + " on " + e->Path(), false;
}

bool ReadActive(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  // An entity that cannot be resolved fails the claim even when the wanted flag is false, so a
  // misspelt path does not pass for an inactive entity.
  if (!e) return got = err, false;
  bool want = false;
  ToBool(a[1], want);
  got = Flag(e->activeInHierarchy());
  return e->activeInHierarchy() == want;
}

bool ReadText(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  std::string text;
  auto& fn = r.bindings().readText;
  // An unset binding and one that returns false read the same: there is no text to compare. The
  // comparison below is exact, case and spaces included.
  if (!fn || !fn(*e, text)) return got = "no text widget on " + e->Path(), false;
  got = "\"" + text + "\"";
  return text == a[1];
}

bool ReadInteractable(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  bool v = false, want = false;
  auto& fn = r.bindings().readInteractable;
  if (!fn || !fn(*e, v)) return got = "no button on " + e->Path(), false;
  ToBool(a[1], want);
  got = Flag(v);
  return v == want;
}

bool ReadFill(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  float v = 0;
  auto& fn = r.bindings().readFill;
  if (!fn || !fn(*e, v)) return got = "no image on " + e->Path(), false;
  const double want = NumberAt(a, 1), tol = a.size() == 3 ? NumberAt(a, 2) : 0.001;
  got = FormatNumber(v);
  // The extra 1e-9 absorbs rounding when the gap equals the tolerance: 0.5 - 0.499 comes out
  // slightly above 0.001 in binary.
  return std::fabs(v - want) <= tol + 1e-9;
}

bool ReadAnim(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  double v = 0;
  auto& fn = r.bindings().readAnim;
  if (!fn || !fn(*e, a[1], v, err)) return got = err.empty() ? "no state machine" : err, false;
  // A flag reads as 1 / 0, so `true`, `== true` and `!= false` all ask the same.
  const bool flagForm = a.size() == 3;
  const std::string op = flagForm ? "==" : a[2];
  const double want = NumberAt(a, flagForm ? 2 : 3);
  double asFlag = 0;
  // true and false do not parse as numbers, so they select the flag reading. With v at 2, == true
  // compares 1 with 1 and holds, while == 1 compares 2 with 1 and fails.
  const bool wantsFlag = !ToDouble(a[flagForm ? 2 : 3], asFlag);
  got = wantsFlag ? Flag(v != 0) : FormatNumber(v);
  return CompareFloat(wantsFlag ? (v != 0 ? 1.0 : 0.0) : v, op, want);
}

bool ReadSound(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  bool playing = false;
  std::string err;
  auto& fn = r.bindings().readSound;
  if (!fn || !fn(a[0], playing, err)) return got = err.empty() ? "no sound registry" : err, false;
  got = playing ? "playing" : "stopped";
  return playing == (a[1] == "playing");
}

bool ReadLog(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  const bool has = engine::Log::Contains(a[0]);
  got = has ? "written" : "not written";
  return has;
}

// Flips ReadLog's answer but keeps its got, so a failing nolog reports "written".
bool ReadNolog(ScriptRunner& r, const ScriptArgs& a, std::string& got) { return !ReadLog(r, a, got); }

bool ReadScene(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  const int idx = engine::Runtime::Get().scenes().activeIndex();
  got = std::to_string(idx);
  return idx == std::atoi(a[0].c_str());
}

bool ReadTimescale(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  got = FormatNumber(engine::Time::timeScale());
  return CompareFloat(engine::Time::timeScale(), a[0], NumberAt(a, 1));
}

// The last background load's wait in ms; none yet reads as "no load finished".
bool ReadLoadtime(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  const engine::SceneManager& scenes = engine::Runtime::Get().scenes();
  // Before the first finished load every operator fails, so loadtime < 5000 cannot hold on a value
  // never measured.
  if (scenes.lastLoadIndex() < 0) {
    got = "no load finished";
    return false;
  }
  got = FormatNumber(scenes.lastLoadMilliseconds()) + " ms";
  return CompareFloat(scenes.lastLoadMilliseconds(), a[0], NumberAt(a, 1));
}

std::string Point(const engine::Vec3& p) {
  return "(" + FormatNumber(p.x) + " " + FormatNumber(p.y) + " " + FormatNumber(p.z) + ")";
}

bool ReadPosition(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  engine::Vec3 target;
  double tol = 0.5;
  // Up to four words means the target is a path, whose position is read now, so a moving target is
  // followed from call to call; coordinates need at least five.
  if (a.size() <= 4) {
    Entity* t = r.Resolve(a[2], err);
    if (!t) return got = err, false;
    target = t->transform().position();
    if (a.size() == 4) tol = NumberAt(a, 3);
  } else {
    target = {NumberAt(a, 2), NumberAt(a, 3), NumberAt(a, 4)};
    if (a.size() == 6) tol = NumberAt(a, 5);
  }
  const engine::Vec3 p = e->transform().position();
  const double d = glm::length(p - target);
  got = Point(p) + ", " + FormatNumber(d) + " m from " + Point(target);
  // The slack lets a gap equal to the tolerance pass: an offset of (0.3 0 0.4) is 0.5 long, right
  // at the default, and rounding could push it over.
  return d <= tol + 1e-6;
}

bool ReadDistance(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  Entity* t = r.Resolve(a[1], err);
  if (!t) return got = err, false;
  const double d = glm::length(e->transform().position() - t->transform().position());
  got = FormatNumber(d);
  return CompareFloat(d, a[2], NumberAt(a, 3));
}

// The physics world the entity stands in: its own scene's, else any loaded one's (an
// entity kept across loads lives outside the level's scene).
const engine::PhysicsWorld* WorldOf(const Entity& e) {
  if (const auto* w = e.scene().FindService<engine::PhysicsWorld>()) return w;
  // The first loaded scene with a world wins, so with several worlds the order of loadedScenes
  // decides.
  for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) {
    if (const auto* w = s->FindService<engine::PhysicsWorld>()) return w;
  }
  return nullptr;
}

bool ReadHeight(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::string err;
  Entity* e = r.Resolve(a[0], err);
  if (!e) return got = err, false;
  const engine::PhysicsWorld* world = WorldOf(*e);
  if (!world) return got = "no physics world", false;
  const engine::Vec3 p = e->transform().position();
  float ground = 0;
  if (!world->GroundHeight(p.x, p.z, ground)) return got = "no ground under " + Point(p), false;
  // Positive above the ground and negative below it: a position at 1.5 over ground at 1.2 gives
  // about 0.3.
  const double h = p.y - ground;
  got = FormatNumber(h);
  return CompareFloat(h, a[1], NumberAt(a, 2));
}

// Goes through Matches rather than Resolve, because several hits are a valid answer here and not
// an ambiguity.
bool ReadPresent(ScriptRunner& r, const ScriptArgs& a, std::string& got) {
  std::vector<Entity*> hits;
  r.Matches(a[0], hits);
  got = hits.empty() ? "absent" : std::to_string(hits.size()) + " present";
  return !hits.empty();
}

bool ReadAbsent(ScriptRunner& r, const ScriptArgs& a, std::string& got) { return !ReadPresent(r, a, got); }

bool ReadLogCount(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  const size_t n = engine::Log::CountOf(a[0]);
  got = std::to_string(n);
  return CompareFloat(static_cast<double>(n), a[1], NumberAt(a, 2));
}

bool ReadMixer(ScriptRunner&, const ScriptArgs& a, std::string& got) {
  engine::AudioMixerGroup* g = engine::AudioMixer::Main().FindGroup(a[0]);
  // An unknown group fails for every operator, != included.
  if (!g) return got = "no mixer group " + a[0], false;
  got = FormatNumber(g->volumeDb()) + " dB";
  return CompareFloat(g->volumeDb(), a[1], NumberAt(a, 2));
}

// Each check must guarantee the words its reader indexes, so change the two together. Names are
// matched from the top, so a repeated name would hide the later row.
const ScriptExpectation kExpectations[] = {
    {"pref", CheckPref, ReadPref},
    {"static", CheckNameOpValue, ReadStatic},
    {"field", CheckField, ReadField},
    {"text", CheckText, ReadText},
    {"active", CheckFlag, ReadActive},
    {"interactable", CheckFlag, ReadInteractable},
    {"fill", CheckFill, ReadFill},
    {"anim", CheckAnim, ReadAnim},
    {"sound", CheckSound, ReadSound},
    {"log", CheckOneWord, ReadLog},
    {"nolog", CheckOneWord, ReadNolog},
    {"scene", CheckScene, ReadScene},
    {"timescale", CheckOpNumber, ReadTimescale},
    {"loadtime", CheckOpNumber, ReadLoadtime},
    {"position", CheckPosition, ReadPosition},
    {"distance", CheckDistance, ReadDistance},
    {"height", CheckHeight, ReadHeight},
    {"present", CheckOneWord, ReadPresent},
    {"absent", CheckOneWord, ReadAbsent},
    {"logcount", CheckCountOf, ReadLogCount},
    {"mixer", CheckMixer, ReadMixer},
};

}  // namespace

const ScriptExpectation* FindScriptExpectation(std::string_view name) {
  for (const ScriptExpectation& e : kExpectations) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

bool CheckScriptCondition(const ScriptArgs& a, std::string& error) {
  if (a.empty()) return error = "missing expectation", false;
  const ScriptExpectation* e = FindScriptExpectation(a[0]);
  if (!e) return error = "unknown expectation '" + a[0] + "'", false;
  // Sub(1) drops the keyword, so word indices in the checks are the same as in the readers: pref
  // int lives 3 is seen as three words.
  ArgCheck check(a[0], a.Sub(1), error);
  return e->check(check);
}

}  // namespace app
