/*
 * Holds the table of scenario commands, each pairing a check of the line's words with the action
 * that carries it out. Actions index and convert words without testing them again, so they depend
 * on their check having passed. They find entities through ResolveOrFail, reach the subsystems
 * through the runner's bindings and let time pass with StepFrame or RunFrames. Whatever the check
 * cannot know, such as a missing entity or an empty binding, is reported through the runner's Fail
 * as the command runs.
 */
#include "app/ScriptCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/InputEventWords.h"
#include "app/ScriptDump.h"
#include "app/ScriptExpectations.h"
#include "app/ScriptRunner.h"
#include "app/ScriptValues.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/PrefStore.h"

namespace app {

using engine::Entity;

namespace {

constexpr double kFrame = ScriptRunner::kFrameSeconds;

double NumberAt(const ScriptArgs& a, size_t i) {
  double d = 0;
  ToDouble(a[i], d);
  return d;
}

// ---------------------------------------------------------------- checks

bool NoArgs(ArgCheck& c) { return c.Count(0); }
bool OneWord(ArgCheck& c) { return c.Count(1); }
bool TwoWords(ArgCheck& c) { return c.Count(2); }
bool OneNumber(ArgCheck& c) { return c.Count(1) && c.Number(0); }
bool WordAndNumber(ArgCheck& c) { return c.Count(2) && c.Number(1); }

bool CheckPref(ArgCheck& c) {
  if (!c.Count(3)) return false;
  const std::string& kind = c.args()[0];
  if (kind != "int" && kind != "float" && kind != "string")
    return c.Fail("pref kind must be int, float or string");
  // A string value may be any word; int and float need a number.
  return kind == "string" || c.Number(2);
}

// The words of `until` before an optional "timeout S".
size_t UntilConditionWords(const ScriptArgs& a) {
  // Three words is the least that leaves a condition before the timeout: "X timeout 5" gives 1,
  // while "timeout 5" counts as a condition of two words. CheckUntil and RunUntil both split the
  // line here, so they agree on where the condition ends.
  return a.size() >= 3 && a[a.size() - 2] == "timeout" ? a.size() - 2 : a.size();
}

bool CheckUntil(ArgCheck& c) {
  const size_t words = UntilConditionWords(c.args());
  // The counts differ only when a timeout was found, and then the last word must be its seconds.
  if (words != c.size() && !c.Number(c.size() - 1)) return false;
  std::string error;
  if (!CheckScriptCondition(c.args().Sub(0, words), error)) return c.Fail(error);
  return true;
}

bool CheckExpect(ArgCheck& c) {
  std::string error;
  if (!CheckScriptCondition(c.args(), error)) return c.Fail(error);
  return true;
}

bool CheckPlace(ArgCheck& c) {
  // Only the shape is checked; the entities are looked up when the command runs.
  if (c.size() == 3 && c.args()[1] == "at") return true;
  if (c.size() == 4) return c.Number(1) && c.Number(2) && c.Number(3);
  return c.Fail("place takes PATH at TARGET or PATH X Y Z");
}

// Count comes first, so the radius is tested only when there is one.
bool CheckWalkto(ArgCheck& c) { return c.Count(1, 2) && (c.size() == 1 || c.Number(1)); }

bool CheckAd(ArgCheck& c) {
  if (!c.Count(1)) return false;
  const std::string& w = c.args()[0];
  if (w != "complete" && w != "skip" && w != "fail") return c.Fail("ad takes complete, skip or fail");
  return true;
}

bool CheckAutoplay(ArgCheck& c) { return c.Count(0, 1) && (c.size() == 0 || c.Number(0)); }

// ---------------------------------------------------------------- actions

void RunScene(ScriptRunner& r, const ScriptArgs& a) {
  if (r.bindings().clearAxes) r.bindings().clearAxes();  // a held stick does not carry into the new scene
  r.host().loadScene(std::atoi(a[0].c_str()));
}

void RunSet(ScriptRunner& r, const ScriptArgs& a) {
  // TwoWords cannot tell whether the static exists or takes the value, so both are tested here.
  const engine::FieldRef* f = engine::StaticRegistry::Find(a[0]);
  if (!f) return r.Fail("no static " + a[0]);
  if (!engine::FieldList::Assign(*f, a[1])) r.Fail("cannot store '" + a[1] + "' in " + a[0]);
}

void RunPref(ScriptRunner&, const ScriptArgs& a) {
  if (a[0] == "int") {
    engine::PrefStore::SetInt(a[1], std::atoi(a[2].c_str()));
  } else if (a[0] == "float") {
    engine::PrefStore::SetFloat(a[1], static_cast<float>(std::atof(a[2].c_str())));
  } else {
    engine::PrefStore::SetString(a[1], a[2]);
  }
}

// Rounds to the nearest frame, so a wait of less than half a frame runs none.
void RunWait(ScriptRunner& r, const ScriptArgs& a) { r.RunFrames(std::lround(NumberAt(a, 0) / kFrame)); }

void RunFramesCommand(ScriptRunner& r, const ScriptArgs& a) {
  // The cast drops a fraction: 2.9 runs two frames.
  r.RunFrames(static_cast<long>(NumberAt(a, 0)));
}

void RunUntil(ScriptRunner& r, const ScriptArgs& a) {
  const size_t words = UntilConditionWords(a);
  const double timeout = words == a.size() ? 60.0 : NumberAt(a, a.size() - 1);
  const ScriptArgs condition = a.Sub(0, words);
  const long limit = std::lround(timeout / kFrame);
  std::string got;
  // The condition is tried before the first step, so one that already holds passes without time
  // moving. It is tried again after each step, the last included: a limit of 3 means up to four
  // tries and three steps, and a timeout of 0 means one try. got keeps the latest reading for the
  // failure message.
  for (long i = 0;; ++i) {
    if (r.Evaluate(condition, got)) return r.Pass();
    if (i >= limit) return r.Fail(got + ", timed out after " + FormatNumber(timeout) + " s");
    r.StepFrame();
  }
}

void RunExpect(ScriptRunner& r, const ScriptArgs& a) {
  std::string got;
  if (r.Evaluate(a, got)) {
    r.Pass();
  } else {
    r.Fail(got);
  }
}

// Shared by press, down and up; which selects the binding to call.
void RunButton(ScriptRunner& r, const ScriptArgs& a,
               std::function<bool(Entity&, std::string&)> ScriptBindings::*which) {
  Entity* e = r.ResolveOrFail(a[0]);
  if (!e) return;
  // Refers to the runner's current binding, so a wrapper put there by RecordScriptInputs is what
  // runs.
  auto& fn = r.bindings().*which;
  if (!fn) return r.Fail("buttons are not available");
  std::string err;
  if (!fn(*e, err)) return r.Fail(err);
  // A control that loads a scene at once (Home) has done so when the press is over,
  // as it would have by the end of the frame the finger lifted in.
  engine::Runtime::Get().scenes().ProcessPendingLoad();
}

void RunPress(ScriptRunner& r, const ScriptArgs& a) { RunButton(r, a, &ScriptBindings::press); }
void RunDown(ScriptRunner& r, const ScriptArgs& a) { RunButton(r, a, &ScriptBindings::down); }
void RunUp(ScriptRunner& r, const ScriptArgs& a) { RunButton(r, a, &ScriptBindings::up); }

void RunSlider(ScriptRunner& r, const ScriptArgs& a) {
  Entity* e = r.ResolveOrFail(a[0]);
  if (!e) return;
  std::string err;
  auto& fn = r.bindings().slider;
  // err is still empty when the binding is missing, so the fallback text covers that case as well
  // as a refusal without a reason.
  if (!fn || !fn(*e, static_cast<float>(NumberAt(a, 1)), err)) r.Fail(err.empty() ? "no slider" : err);
}

void RunType(ScriptRunner& r, const ScriptArgs& a) {
  Entity* e = r.ResolveOrFail(a[0]);
  if (!e) return;
  std::string err;
  auto& fn = r.bindings().type;
  if (!fn || !fn(*e, a[1], err)) r.Fail(err.empty() ? "no text input" : err);
}

void RunAxis(ScriptRunner& r, const ScriptArgs& a) {
  if (!r.bindings().axis) return r.Fail("input axes are not available");
  r.bindings().axis(a[0], static_cast<float>(NumberAt(a, 1)));
}

void RunPlace(ScriptRunner& r, const ScriptArgs& a) {
  Entity* e = r.ResolveOrFail(a[0]);
  if (!e) return;
  engine::Vec3 p;
  if (a.size() == 3) {
    Entity* target = r.ResolveOrFail(a[2]);
    if (!target) return;
    // Copied once, so the entity does not follow a target that moves later.
    p = target->transform().position();
  } else {
    p = {std::atof(a[1].c_str()), std::atof(a[2].c_str()), std::atof(a[3].c_str())};
  }
  // The binding also resyncs a physics body; without it only the transform moves.
  if (r.bindings().place) {
    r.bindings().place(*e, p);
  } else {
    e->transform().SetPosition(p);
  }
}

// Walks the lion to the target through the input axes, steering afresh before each frame. It heads
// straight for the target and knows no way round obstacles, so a blocked lion ends in the 120 s
// failure. Without a radius, 2 m counts as arrived.
void RunWalkto(ScriptRunner& r, const ScriptArgs& a) {
  Entity* target = r.ResolveOrFail(a[0]);
  if (!target) return;
  const double radius = a.size() == 2 ? NumberAt(a, 1) : 2.0;
  ScriptBindings& b = r.bindings();
  Entity* lion = b.lion ? b.lion() : nullptr;
  if (!lion) return r.Fail("no live lion");
  if (!b.axis) return r.Fail("input axes are not available");
  // Stepping frames may destroy either entity, so both are held as Refs and fetched again on each
  // pass.
  const engine::Ref<Entity> lionRef(lion), targetRef(target);
  const long limit = std::lround(120.0 / kFrame);
  // Every way out of the loop below has to call this, or the axes keep their last values and the
  // lion walks on after the command.
  auto release = [&] {
    b.axis("Vertical", 0);
    b.axis("Mouse X", 0);
  };
  for (long i = 0;; ++i) {
    Entity* L = lionRef.Get();
    Entity* T = targetRef.Get();
    if (!L || !T) {
      release();
      return r.Fail(!L ? "the lion is gone" : "the target is gone");
    }
    engine::Vec3 d = T->transform().position() - L->transform().position();
    // Height is ignored: an offset of (3, 10, 4) counts as 5 m away.
    d.y = 0;
    const float dist = glm::length(d);
    // Must stay ahead of the division by dist below: with a radius of zero or more, a distance of
    // 0 leaves here.
    if (dist <= radius) break;
    if (i >= limit) {
      release();
      return r.Fail("still " + FormatNumber(dist) + " m away after 120 s");
    }
    // Steer: turn towards the target (the turn is degrees per fixed step), walk on.
    const engine::Vec3 local = L->transform().InverseTransformDirection(d / dist);
    // Degrees from straight ahead (local +z), between -180 and 180 and positive towards local +x.
    const float angle = std::atan2(local.x, local.z) * engine::math::kRad2Deg;
    // Turns in proportion within 3 degrees and at full rate beyond: 1.5 gives 0.5, and 90 gives 1.
    // The easing keeps the lion from swinging past the target's direction.
    b.axis("Mouse X", engine::math::Clamp(angle / 3.0f, -1.0f, 1.0f));
    // Slows down while the target is well to the side or behind, so the lion turns in a tighter
    // curve instead of circling the target.
    b.axis("Vertical", std::fabs(angle) > 60.0f ? 0.3f : 1.0f);
    r.StepFrame();
  }
  release();
}

void RunDamage(ScriptRunner& r, const ScriptArgs& a) {
  Entity* e = r.ResolveOrFail(a[0]);
  if (!e) return;
  std::string err;
  auto& fn = r.bindings().damage;
  if (!fn || !fn(*e, static_cast<float>(NumberAt(a, 1)), err)) r.Fail(err.empty() ? "no health" : err);
}

void RunAd(ScriptRunner& r, const ScriptArgs& a) {
  std::string err;
  auto& fn = r.bindings().ad;
  if (!fn || !fn(a[0], err)) r.Fail(err.empty() ? "adverts are not available" : err);
}

// Without SECONDS the autoplayer plays until the level ends; an hour of frames bounds a
// level that never does.
void RunAutoplay(ScriptRunner& r, const ScriptArgs& a) {
  ScriptBindings::Autoplayer& bot = r.bindings().autoplayer;
  // end may be left empty, but without begin and playing the loop below cannot run.
  if (!bot.begin || !bot.playing) return r.Fail("the autoplayer is not available in this build");
  std::string err;
  if (!bot.begin(err)) return r.Fail(err.empty() ? "the autoplayer cannot play here" : err);
  const double seconds = a.size() == 1 ? NumberAt(a, 0) : 3600.0;
  const long limit = std::lround(seconds / kFrame);
  // playing is asked before each frame, so a finished level stops the loop early. Running out of
  // time is no failure, and either way end is called to give the controls back.
  for (long i = 0; i < limit && bot.playing(); ++i) r.StepFrame();
  if (bot.end) bot.end();
}

void RunInput(ScriptRunner& r, const ScriptArgs& a) {
  if (!r.bindings().inject) return r.Fail("input events are not available");
  // The words passed CheckInputEventWords, as ParseInputEventWords requires. Presentation binds
  // inject to its own Inject, so the event also reaches the tap.
  r.bindings().inject(ParseInputEventWords(a));
}

void RunScreenshot(ScriptRunner& r, const ScriptArgs& a) {
  auto& fn = r.bindings().screenshot;
  if (!fn || !fn(a[0])) r.Fail("could not write " + a[0]);
}

void RunDump(ScriptRunner&, const ScriptArgs&) {
  std::printf("%s\n", DumpWorldJson().c_str());
  // Sends the dump out at once, even when stdout is a buffered pipe or file.
  std::fflush(stdout);
}

// A new command needs an entry here, with a check strict enough for every word its action indexes
// or converts.
const ScriptCommand kCommands[] = {
    {"scene", true, OneNumber, RunScene},
    {"set", true, TwoWords, RunSet},
    {"pref", true, CheckPref, RunPref},
    {"wait", false, OneNumber, RunWait},
    {"frames", false, OneNumber, RunFramesCommand},
    {"until", false, CheckUntil, RunUntil},
    {"expect", false, CheckExpect, RunExpect},
    {"press", false, OneWord, RunPress},
    {"down", false, OneWord, RunDown},
    {"up", false, OneWord, RunUp},
    {"slider", false, WordAndNumber, RunSlider},
    {"type", false, TwoWords, RunType},
    {"axis", false, WordAndNumber, RunAxis},
    {"place", false, CheckPlace, RunPlace},
    {"walkto", false, CheckWalkto, RunWalkto},
    {"damage", false, WordAndNumber, RunDamage},
    {"ad", false, CheckAd, RunAd},
    {"autoplay", false, CheckAutoplay, RunAutoplay},
    {"input", false, CheckInputEventWords, RunInput},
    {"screenshot", false, OneWord, RunScreenshot},
    {"dump", false, NoArgs, RunDump},
};

}  // namespace

// Needs an exact match, case included, and returns null for an unknown name. The pointer leads
// into the constant table, so it stays valid and the caller must not free it.
const ScriptCommand* FindScriptCommand(std::string_view name) {
  for (const ScriptCommand& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

}  // namespace app
