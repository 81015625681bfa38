/*
 * Plays named states, moves between them when parameters satisfy a transition, and writes the
 * blended pose to a rig's bones. Each Update advances time, fires events, tries transitions and,
 * when a pose is due, samples into output_; LateUpdate then copies output_ to the bones.
 * FixedUpdate separately turns the playing motions' root velocity into movement. Two flags link
 * the stages: outputBehind_ says time has moved on since the last sample, and writeDue_ says the
 * bones lack the newest one. Transitions are compiled into a flat table, rebuilt when parameters,
 * transitions or the number of states change.
 */
#include "platform/anim/AnimationStateMachine.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/PoseLevelOfDetail.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

namespace {

// Gives currentState an object with static lifetime to return by reference when there are no
// states.
const std::string kNoState;

// Searches depth first, so with duplicate names a match deep under an earlier child wins over a
// later direct child. The root itself is not tested.
Entity* FindDescendant(const Entity& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    Entity* c = root.GetChild(i);
    if (!c) continue;
    if (c->name() == name) return c;
    if (Entity* d = FindDescendant(*c, name)) return d;
  }
  return nullptr;
}

// Whether every condition of a transition holds (an undeclared parameter never does).
template <class Check>
bool ChecksHold(const Check* checks, uint32_t count, const AnimParameter* parameters) {
  for (uint32_t i = 0; i < count; ++i) {
    const Check& k = checks[i];
    // ResolveConditions also leaves -1 for a parameter of the wrong kind, so the checks below can
    // trust the kind they read.
    if (k.parameter < 0) return false;
    const AnimParameter& p = parameters[k.parameter];
    switch (k.mode) {
      case AnimCondition::Mode::BoolEquals:
        if (p.boolValue != k.boolValue) return false;
        break;
      case AnimCondition::Mode::Greater:
        // Written as a negated comparison so that a NaN value fails the condition, here and for
        // Less.
        if (!(p.floatValue > k.threshold)) return false;
        break;
      case AnimCondition::Mode::Less:
        if (!(p.floatValue < k.threshold)) return false;
        break;
      case AnimCondition::Mode::Trigger:
        if (!p.boolValue) return false;
        break;
    }
  }
  return true;
}

}  // namespace

AnimationStateMachine::AnimationStateMachine() : lodSlot_(PoseLevelOfDetail::NextSlot()) {}
AnimationStateMachine::~AnimationStateMachine() = default;

// ---------------------------------------------------------------- parameters

AnimParameter* AnimationStateMachine::Declare(std::string name, AnimParameterKind kind) {
  // Declaring the same kind again returns the existing parameter, and DeclareFloat or DeclareBool
  // then overwrites its value with the new initial one. A different kind returns null and changes
  // nothing.
  if (const int i = FindParameter(name); i >= 0) {
    AnimParameter& p = parameters_[static_cast<size_t>(i)];
    if (p.kind == kind) return &p;
    Log::Warningf("AnimationStateMachine on \"%s\": parameter \"%s\" declared again as a %s, keeping the %s",
                  Component::name().c_str(), name.c_str(), AnimParameterKindName(kind),
                  AnimParameterKindName(p.kind));
    return nullptr;
  }
  AnimParameter p;
  p.name = std::move(name);
  p.kind = kind;
  parameters_.push_back(std::move(p));
  // Transitions may name a parameter before it is declared; the rebuild this forces gives them its
  // slot.
  resolved_ = false;
  return &parameters_.back();
}

void AnimationStateMachine::DeclareFloat(std::string name, float initial) {
  if (AnimParameter* p = Declare(std::move(name), AnimParameterKind::Float)) p->floatValue = initial;
}

void AnimationStateMachine::DeclareBool(std::string name, bool initial) {
  if (AnimParameter* p = Declare(std::move(name), AnimParameterKind::Bool)) p->boolValue = initial;
}

// Declaring a trigger again leaves its count as it is.
void AnimationStateMachine::DeclareTrigger(std::string name) {
  Declare(std::move(name), AnimParameterKind::Trigger);
}

bool AnimationStateMachine::HasParameter(std::string_view name) const { return FindParameter(name) >= 0; }

bool AnimationStateMachine::HasParameter(std::string_view name, AnimParameterKind kind) const {
  const int i = FindParameter(name);
  return i >= 0 && parameters_[static_cast<size_t>(i)].kind == kind;
}

int AnimationStateMachine::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Remembers the name, not the message, so SetFloat on a missing parameter each frame logs once.
// States and parameters share the list: a later, different warning about the same name is not
// logged.
void AnimationStateMachine::WarnOnce(std::string_view name, const std::string& message) const {
  for (const auto& w : warned_) {
    if (w == name) return;
  }
  warned_.emplace_back(name);
  Log::Warning(message);
}

const AnimParameter* AnimationStateMachine::Expect(std::string_view name, AnimParameterKind kind,
                                                   const char* op) const {
  const int i = FindParameter(name);
  if (i < 0) {
    WarnOnce(name, "AnimationStateMachine on \"" + Component::name() + "\": no parameter \"" +
                       std::string(name) + "\" (" + op + ")");
    return nullptr;
  }
  const AnimParameter& p = parameters_[static_cast<size_t>(i)];
  if (p.kind != kind) {
    WarnOnce(name, "AnimationStateMachine on \"" + Component::name() + "\": parameter \"" +
                       std::string(name) + "\" is a " + AnimParameterKindName(p.kind) + ", not a " +
                       AnimParameterKindName(kind) + " (" + op + ")");
    return nullptr;
  }
  return &p;
}

// Reuses the const lookup. Casting const away is valid because this overload is called on a
// non-const machine, which owns the parameter.
AnimParameter* AnimationStateMachine::Expect(std::string_view name, AnimParameterKind kind, const char* op) {
  return const_cast<AnimParameter*>(static_cast<const AnimationStateMachine*>(this)->Expect(name, kind, op));
}

void AnimationStateMachine::SetFloat(std::string_view name, float value) {
  if (AnimParameter* p = Expect(name, AnimParameterKind::Float, "SetFloat")) p->floatValue = value;
}

void AnimationStateMachine::SetBool(std::string_view name, bool value) {
  if (AnimParameter* p = Expect(name, AnimParameterKind::Bool, "SetBool")) p->boolValue = value;
}

void AnimationStateMachine::SetTrigger(std::string_view name) {
  if (AnimParameter* p = Expect(name, AnimParameterKind::Trigger, "SetTrigger")) {
    // Setting a trigger twice before a transition uses it raises count by 2 but leaves one pending
    // flag, so it can fire one transition, not two.
    p->boolValue = true;
    ++p->count;
  }
}

void AnimationStateMachine::ResetTrigger(std::string_view name) {
  if (AnimParameter* p = Expect(name, AnimParameterKind::Trigger, "ResetTrigger")) {
    // Clears the pending flag only; count still tells how often the trigger was set.
    p->boolValue = false;
  }
}

float AnimationStateMachine::GetFloat(std::string_view name) const {
  const AnimParameter* p = Expect(name, AnimParameterKind::Float, "GetFloat");
  return p ? p->floatValue : 0.0f;
}

bool AnimationStateMachine::GetBool(std::string_view name) const {
  const AnimParameter* p = Expect(name, AnimParameterKind::Bool, "GetBool");
  return p && p->boolValue;
}

bool AnimationStateMachine::GetTrigger(std::string_view name) const {
  const AnimParameter* p = Expect(name, AnimParameterKind::Trigger, "GetTrigger");
  return p && p->boolValue;
}

int AnimationStateMachine::triggerCount(std::string_view name) const {
  const AnimParameter* p = Expect(name, AnimParameterKind::Trigger, "triggerCount");
  return p ? p->count : 0;
}

// Reads a parameter of any kind and reports a missing one by returning false, without a warning. A
// trigger gives its count: one set three times and since consumed reads 3 here but 0 from
// FloatValue.
bool AnimationStateMachine::ReadParameter(std::string_view name, double& out) const {
  const int i = FindParameter(name);
  if (i < 0) return false;
  const AnimParameter& p = parameters_[static_cast<size_t>(i)];
  switch (p.kind) {
    case AnimParameterKind::Float:
      out = p.floatValue;
      break;
    case AnimParameterKind::Bool:
      out = p.boolValue ? 1.0 : 0.0;
      break;
    case AnimParameterKind::Trigger:
      out = p.count;
      break;
  }
  return true;
}

float AnimationStateMachine::FloatValue(std::string_view name) const {
  const int i = FindParameter(name);
  if (i < 0) return 0.0f;
  const AnimParameter& p = parameters_[static_cast<size_t>(i)];
  if (p.kind == AnimParameterKind::Float) return p.floatValue;
  // Triggers read as 1 only while pending.
  return p.boolValue ? 1.0f : 0.0f;
}

void AnimationStateMachine::Fields(FieldList& f) {
  f.Add("applyRootMotion", applyRootMotion);
  f.Add("keepStateOnDisable", keepStateOnDisable);
  f.Add("speed", speed);
  for (auto& p : parameters_) {
    switch (p.kind) {
      case AnimParameterKind::Float:
        f.Add(p.name, p.floatValue);
        break;
      case AnimParameterKind::Bool:
        f.Add(p.name, p.boolValue);
        break;
      case AnimParameterKind::Trigger:
        f.Add(p.name, p.count);
        break;
    }
  }
}

// ---------------------------------------------------------------- states

int AnimationStateMachine::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimationStateMachine::AddState(std::string name, std::shared_ptr<const Motion> motion,
                                    float stateSpeed) {
  if (const int i = FindState(name); i >= 0) {
    Log::Warningf(
        "AnimationStateMachine on \"%s\": state \"%s\" added twice, the later motion "
        "replaces the first",
        Component::name().c_str(), name.c_str());
    // The state keeps its index and its events, so transitions that already point to it stay
    // valid.
    states_[static_cast<size_t>(i)].motion = std::move(motion);
    states_[static_cast<size_t>(i)].speed = stateSpeed;
    return i;
  }
  AnimState s;
  s.name = std::move(name);
  s.motion = std::move(motion);
  s.speed = stateSpeed;
  // resolved_ is not cleared here; TryTransitions notices the new state by comparing the table
  // size with the state count.
  states_.push_back(std::move(s));
  return static_cast<int>(states_.size()) - 1;
}

void AnimationStateMachine::SetDefaultState(std::string_view name) {
  const int i = FindState(name);
  if (i < 0) {
    Log::Warning("AnimationStateMachine on \"" + Component::name() + "\": no state \"" + std::string(name) +
                 "\" to make the default");
    return;
  }
  defaultState_ = i;
}

AnimTransition& AnimationStateMachine::AddTransition(std::string_view from, std::string_view to) {
  const int f = FindState(from);
  const int t = FindState(to);
  if (f < 0 || t < 0) {
    Log::Warning("AnimationStateMachine on \"" + Component::name() + "\": no state \"" +
                 std::string(f < 0 ? from : to) + "\" for the transition " + std::string(from) + " -> " +
                 std::string(to));
    // The caller still gets an object to chain on, but it is not in transitions_ and has no
    // effect. It is reset each time so conditions from an earlier failed call do not pile up.
    discarded_ = AnimTransition{};
    return discarded_;
  }
  AnimTransition& tr = transitions_.emplace_back();
  tr.from_ = f;
  tr.to_ = t;
  resolved_ = false;
  return tr;
}

AnimTransition& AnimationStateMachine::AddAnyStateTransition(std::string_view to) {
  const int t = FindState(to);
  if (t < 0) {
    Log::Warning("AnimationStateMachine on \"" + Component::name() + "\": no state \"" + std::string(to) +
                 "\" for an any-state transition");
    discarded_ = AnimTransition{};
    return discarded_;
  }
  AnimTransition& tr = transitions_.emplace_back();
  // The -1 makes BuildCandidates list this transition under every state.
  tr.from_ = -1;
  tr.to_ = t;
  resolved_ = false;
  return tr;
}

bool AnimationStateMachine::AddEvent(std::string_view state, float normalizedTime,
                                     std::function<void()> callback) {
  const int i = FindState(state);
  if (i < 0) {
    Log::Warning("AnimationStateMachine on \"" + Component::name() + "\": no state \"" + std::string(state) +
                 "\" for an event");
    return false;
  }
  auto& events = states_[static_cast<size_t>(i)].events;
  // Times are clamped to one cycle, so 1.5 is stored as 1. The stable sort then keeps events with
  // equal times in the order they were added.
  events.push_back({math::Clamp01(normalizedTime), std::move(callback)});
  std::stable_sort(events.begin(), events.end(), [](const AnimEvent& a, const AnimEvent& b) {
    return a.normalizedTime < b.normalizedTime;
  });
  return true;
}

void AnimationStateMachine::ResolveConditions(AnimTransition& t) {
  for (auto& c : t.conditions_) {
    AnimParameterKind want = AnimParameterKind::Trigger;
    const char* op = "transition";
    switch (c.mode) {
      case AnimCondition::Mode::BoolEquals:
        want = AnimParameterKind::Bool;
        break;
      case AnimCondition::Mode::Greater:
      case AnimCondition::Mode::Less:
        want = AnimParameterKind::Float;
        break;
      case AnimCondition::Mode::Trigger:
        want = AnimParameterKind::Trigger;
        break;
    }
    // Expect checks both existence and kind and warns on a mismatch. The resulting -1 makes the
    // whole transition unable to fire until a later rebuild finds a suitable parameter.
    c.index = Expect(c.parameter, want, op) ? FindParameter(c.parameter) : -1;
  }
}

// ---------------------------------------------------------------- playback

const std::string& AnimationStateMachine::currentState() const {
  if (current_ >= 0) return states_[static_cast<size_t>(current_)].name;
  // Before anything has been entered, the default state is reported as current. The size test
  // covers a machine with no states.
  if (defaultState_ < static_cast<int>(states_.size())) {
    return states_[static_cast<size_t>(defaultState_)].name;
  }
  return kNoState;
}

float AnimationStateMachine::StateLength(int state) const {
  const AnimState& s = states_[static_cast<size_t>(state)];
  // The length divides the time step, so it must not be zero. A state without a motion counts as
  // one second long, which lets exit times and events work on it.
  return s.motion ? std::max(s.motion->Length(*this), 1e-3f) : 1.0f;
}

// Makes a state current, either by a cut or by starting a fade. Fading needs a positive length and
// a state to fade from; otherwise the change is immediate. It neither samples nor fires events,
// which is left to the callers.
void AnimationStateMachine::Enter(int state, float normalizedTime, float fade) {
  if (fade > 0.0f && current_ >= 0) {
    if (inTransition()) {
      // Interrupted mid-fade: fade on from what is on screen now.
      if (outputBehind_) SampleOutput();
      // This copy must be taken before current_ changes, because it is the blend of the two old
      // states. With previous_ at -1, SampleOutput fades from this still pose.
      frozen_ = output_;
      frozenVelocity_ = rootVelocity();
      previous_ = -1;
    } else {
      previous_ = current_;
      // The old state keeps its own clock so that its motion goes on playing under the fade.
      previousTime_ = normalizedTime_;
    }
    fadeDuration_ = fade;
    fadeElapsed_ = 0.0f;
  } else {
    previous_ = -1;
    fadeDuration_ = 0.0f;
    fadeElapsed_ = 0.0f;
  }
  current_ = state;
  normalizedTime_ = normalizedTime;
  stateTime_ = 0.0f;
  // FireEvents leaves out the start of its interval. Starting slightly earlier lets an event
  // placed exactly at the entry time, such as 0, fire on the first step.
  eventFrom_ = normalizedTime - 1e-6f;
}

bool AnimationStateMachine::Play(std::string_view state, float normalizedTime) {
  const int i = FindState(state);
  if (i < 0) {
    WarnOnce(state, "AnimationStateMachine on \"" + Component::name() + "\": no state \"" +
                        std::string(state) + "\" to play");
    return false;
  }
  Enter(i, normalizedTime, 0.0f);
  // Samples at once so output_ shows the new state without waiting for a step. The bones follow
  // when the pose is next applied.
  SampleOutput();
  return true;
}

bool AnimationStateMachine::CrossFade(std::string_view state, float seconds) {
  const int i = FindState(state);
  if (i < 0) {
    WarnOnce(state, "AnimationStateMachine on \"" + Component::name() + "\": no state \"" +
                        std::string(state) + "\" to play");
    return false;
  }
  // With no state playing yet, or with zero seconds, this is a cut. The pose is left for the next
  // step to sample.
  Enter(i, 0.0f, seconds);
  return true;
}

bool AnimationStateMachine::ExitTimeReached(float exitTime) const {
  const AnimState& s = states_[static_cast<size_t>(current_)];
  const bool loops = s.motion && s.motion->Loops();
  // This time is not wrapped at the end of a cycle, so an exit time of 2 is reached after two full
  // cycles from 0.
  const float nt = normalizedTime_;
  return nt >= exitTime || (loops && exitTime < 1.0f && nt >= 1.0f && nt - std::floor(nt) >= exitTime);
}

// Clears only the triggers tested by the transition being taken. Others stay pending and may fire
// a later transition.
void AnimationStateMachine::ConsumeTriggers(const Candidate& c) {
  const Check* checks = checks_.data() + c.firstCheck;
  for (uint32_t i = 0; i < c.checkCount; ++i) {
    if (checks[i].mode == AnimCondition::Mode::Trigger && checks[i].parameter >= 0) {
      parameters_[static_cast<size_t>(checks[i].parameter)].boolValue = false;
    }
  }
}

// Lays out each state's possible transitions as one run in candidates_, with candidatesFrom_
// holding where each run starts. With states A and B, one any-state transition X and one A to B,
// the candidates are X, A to B, X and the starts are 0, 2, 3.
void AnimationStateMachine::BuildCandidates() {
  for (auto& t : transitions_) ResolveConditions(t);
  candidates_.clear();
  checks_.clear();
  candidatesFrom_.clear();
  auto add = [this](const AnimTransition& t) {
    Candidate c;
    c.to = t.to_;
    c.anyState = t.from_ < 0;
    c.toSelf = t.toSelf_;
    c.hasExitTime = t.hasExitTime_;
    c.exitTime = t.exitTime_;
    c.fade = t.fade_;
    // An offset is kept instead of a pointer because checks_ may move as it grows.
    c.firstCheck = static_cast<uint32_t>(checks_.size());
    c.checkCount = static_cast<uint32_t>(t.conditions_.size());
    for (const AnimCondition& condition : t.conditions_) {
      checks_.push_back({condition.index, condition.mode, condition.boolValue, condition.threshold});
    }
    candidates_.push_back(c);
  };
  for (size_t state = 0; state < states_.size(); ++state) {
    candidatesFrom_.push_back(static_cast<uint32_t>(candidates_.size()));
    // Any-state transitions come first and therefore win over the state's own. Within each group,
    // the order of adding decides.
    for (const auto& t : transitions_) {
      if (t.from_ < 0) add(t);
    }
    for (const auto& t : transitions_) {
      if (t.from_ == static_cast<int>(state)) add(t);
    }
  }
  // The extra end entry lets the last state find its range by reading the next start, like any
  // other.
  candidatesFrom_.push_back(static_cast<uint32_t>(candidates_.size()));
  resolved_ = true;
}

// Takes at most one transition, the first candidate that passes, so a chain of ready transitions
// needs one step for each link.
bool AnimationStateMachine::TryTransitions() {
  if (!resolved_ || candidatesFrom_.size() != states_.size() + 1) BuildCandidates();
  const size_t state = static_cast<size_t>(current_);
  const Check* checks = checks_.data();
  const AnimParameter* parameters = parameters_.data();
  for (uint32_t i = candidatesFrom_[state]; i < candidatesFrom_[state + 1]; ++i) {
    const Candidate& c = candidates_[i];
    // Without this, an any-state transition whose condition stays true would restart its target on
    // each step.
    if (c.anyState && c.to == current_ && !c.toSelf) continue;
    // A transition with neither conditions nor exit time would fire every frame.
    if (!c.hasExitTime && c.checkCount == 0) continue;
    if (!ChecksHold(checks + c.firstCheck, c.checkCount, parameters)) continue;
    if (c.hasExitTime && !ExitTimeReached(c.exitTime)) continue;
    // Reached only when the conditions and the exit time both hold, so a trigger set early stays
    // pending until the exit time arrives.
    ConsumeTriggers(c);
    Enter(c.to, 0.0f, c.fade);
    return true;
  }
  return false;
}

// Fires the events after from and up to and including to, so consecutive steps neither repeat nor
// miss one on their shared boundary. For a looping state going from 0.9 to 1.2, an event at 0.1 is
// tested at 0.1 and 1.1, and fires at 1.1.
void AnimationStateMachine::FireEvents(int state, float from, float to) {
  AnimState& s = states_[static_cast<size_t>(state)];
  if (s.events.empty() || to <= from) return;
  const bool loops = s.motion && s.motion->Loops();
  if (!loops) {
    // One-shot: each event once, in the first (only) cycle.
    from = std::min(from, 1.0f);
    to = std::min(to, 1.0f);
    // A step from 0.98 to 1.05 is cut to end at 1, so an event at 1 still fires. On the next step
    // both ends are 1 and nothing more does.
    if (to <= from) return;
  }
  // Walk the cycles the interval touches (a long frame may pass several).
  const float firstCycle = loops ? std::max(0.0f, std::floor(from)) : 0.0f;
  // The first cycle is held at 0 or above because Enter starts the interval just below the entry
  // time, which would otherwise round down to -1.
  const float lastCycle = loops ? std::floor(to) : 0.0f;
  for (float cycle = firstCycle; cycle <= lastCycle; cycle += 1.0f) {
    for (size_t i = 0; i < s.events.size(); ++i) {
      const float at = cycle + s.events[i].normalizedTime;
      if (at > from && at <= to && s.events[i].callback) {
        s.events[i].callback();
        // The callback may have moved the machine to another state.
        if (current_ != state) return;
      }
    }
    // The span does not change inside the loop, so a step covering more than eight cycle
    // boundaries handles only the first cycle and drops the events of the rest.
    if (lastCycle - firstCycle > 8.0f) break;  // never spin on absurd steps
  }
}

void AnimationStateMachine::Advance(float dt) { Step(dt, true); }

// Advances the machine by one step. With sample false, time, events and transitions still run, but
// the pose is left stale for cheaper frames.
void AnimationStateMachine::Step(float dt, bool sample) {
  if (states_.empty()) return;
  // The default index is limited to the last state, so it must not be used while states_ is empty.
  if (current_ < 0) Enter(std::min(defaultState_, stateCount() - 1), 0.0f, 0.0f);
  // A negative machine speed stops time instead of running it backwards.
  dt = std::max(0.0f, dt * speed);

  const AnimState& s = states_[static_cast<size_t>(current_)];
  // Seconds become cycles here: a step of 0.1 at state speed 2 over a length of 0.5 adds 0.4.
  normalizedTime_ += dt * s.speed / StateLength(current_);
  stateTime_ += dt;
  const int playing = current_;
  const float from = eventFrom_;
  // Must be stored before the events fire. A callback may call Play or CrossFade, whose Enter sets
  // eventFrom_ for the new state, and a later write would destroy that.
  eventFrom_ = normalizedTime_;
  FireEvents(playing, from, normalizedTime_);

  if (previous_ >= 0) {
    const AnimState& p = states_[static_cast<size_t>(previous_)];
    // The outgoing state moves on during a fade but raises no events.
    previousTime_ += dt * p.speed / StateLength(previous_);
  }
  if (inTransition()) {
    fadeElapsed_ += dt;
    // The fade is closed before transitions are tried, so one taken in this same step fades from
    // the current state's moving pose instead of a frozen blend.
    if (fadeElapsed_ >= fadeDuration_) {
      fadeDuration_ = 0.0f;
      fadeElapsed_ = 0.0f;
      previous_ = -1;
    }
  }
  TryTransitions();
  if (sample) {
    SampleOutput();
  } else {
    // PoseNow, and Enter when it interrupts a fade, look at this flag and sample late if they need
    // the pose.
    outputBehind_ = true;
  }
}

// Computes output_ from the current times without advancing them, so it can be repeated at no risk
// to playback. It marks the bones as due for writing even if the pose comes out the same.
void AnimationStateMachine::SampleOutput() {
  outputBehind_ = false;
  writeDue_ = true;
  if (current_ < 0) {
    output_.Reset();
    return;
  }
  auto sample = [this](int state, float t, Pose& out) {
    // Motions add to a pose without clearing it, so each buffer starts from rest. A state with no
    // motion therefore gives the rest pose.
    out.Reset();
    const AnimState& s = states_[static_cast<size_t>(state)];
    if (s.motion) s.motion->Sample(t, *this, out);
  };
  if (!inTransition()) {
    sample(current_, normalizedTime_, output_);
    return;
  }
  sample(current_, normalizedTime_, scratchB_);
  // After an interrupted fade there is no previous state to sample, and the frozen pose takes its
  // place.
  const Pose* from = &frozen_;
  if (previous_ >= 0) {
    sample(previous_, previousTime_, scratchA_);
    from = &scratchA_;
  }
  // The weight is the share of the fade already played: 0.05 of 0.2 seconds gives 0.25, a quarter
  // of the way to the new state.
  Pose::Lerp(*from, scratchB_, fadeElapsed_ / fadeDuration_, output_);
}

// ---------------------------------------------------------------- root motion

Vec3 AnimationStateMachine::rootVelocity() const {
  if (current_ < 0) return Vec3(0.0f);
  // A state played at double speed also travels at double speed, which keeps its steps in line
  // with the ground covered.
  auto velocity = [this](int state) {
    const AnimState& s = states_[static_cast<size_t>(state)];
    return s.motion ? s.motion->RootVelocity(*this) * s.speed : Vec3(0.0f);
  };
  Vec3 v = velocity(current_);
  if (inTransition()) {
    const float w = math::Clamp01(fadeElapsed_ / fadeDuration_);
    const Vec3 from = previous_ >= 0 ? velocity(previous_) : frozenVelocity_;
    v = from + (v - from) * w;
  }
  return v * speed;
}

void AnimationStateMachine::FixedUpdate() {
  if (states_.empty()) return;
  // Root motion needs a current state, so the default is entered here if no earlier call has done
  // it.
  if (current_ < 0) Enter(std::min(defaultState_, stateCount() - 1), 0.0f, 0.0f);
  const Vec3 v = rootVelocity();
  // Updated even when applyRootMotion is off, so the stored delta stays current.
  rootDelta_ = v * Time::deltaTime();
  if (!applyRootMotion) return;
  // A handler replaces the built-in movement entirely; neither the body nor the transform is
  // touched.
  if (rootHandler_) {
    rootHandler_(rootDelta_, v);
    return;
  }
  // A dynamic body is carried through its velocity, so walls and slopes still stop it;
  // its vertical speed stays with gravity and the ground.
  PhysicsBody* body = GetComponent<PhysicsBody>();
  if (body && body->isActiveAndEnabled() && !body->isKinematic) {
    // Root velocity is in the character's own space, while the body takes a world velocity.
    const Vec3 world = transform().TransformDirection(v);
    body->SetVelocity(Vec3(world.x, body->velocity().y, world.z));
  } else if (rootDelta_ != Vec3(0.0f)) {
    transform().Translate(rootDelta_);
  }
}

// ---------------------------------------------------------------- pose output

void AnimationStateMachine::SetRig(std::vector<std::string> boneNames) {
  // Slot numbers in the pose follow the order of these names, so cutting the list drops the last
  // bones.
  if (boneNames.size() > static_cast<size_t>(Pose::kMaxBones)) {
    Log::Warningf("AnimationStateMachine on \"%s\": %zu bones, only the first %d are animated",
                  Component::name().c_str(), boneNames.size(), Pose::kMaxBones);
    boneNames.resize(static_cast<size_t>(Pose::kMaxBones));
  }
  boneNames_ = std::move(boneNames);
  bonesBound_ = false;
  RebindBones();
}

// Looks up each bone by name and records its present local placement as the rest that poses are
// added to. A new bone should therefore be bound before anything has posed it. Names not found
// keep an empty slot, so later bones still match their pose index.
void AnimationStateMachine::RebindBones() {
  std::vector<Bone> next(boneNames_.size());
  for (size_t i = 0; i < boneNames_.size(); ++i) {
    Entity* e = FindDescendant(entity(), boneNames_[i]);
    if (!e) continue;
    next[i].entity = e;
    // Keep the rest placement of a bone already bound: its transform now holds a pose.
    bool kept = false;
    for (const auto& old : bones_) {
      if (old.entity.Get() == e) {
        next[i].restPosition = old.restPosition;
        next[i].restRotation = old.restRotation;
        kept = true;
        break;
      }
    }
    if (!kept) {
      next[i].restPosition = e->transform().localPosition();
      next[i].restRotation = e->transform().localRotation();
    }
  }
  // Lets ApplyPose skip a multiplication for bones whose rest rotation is the identity.
  for (auto& b : next) b.restTurned = b.restRotation != Quat(1, 0, 0, 0);
  bones_ = std::move(next);
  bonesBound_ = true;
  // Bounds for the view test: the farthest bone, with room for the parts hung on it.
  const Vec3 origin = transform().position();
  float reach = 0.0f;
  for (const auto& b : bones_) {
    if (Entity* e = b.entity.Get()) reach = std::max(reach, glm::length(e->transform().position() - origin));
  }
  // A farthest bone 2 units away gives a radius of 3.5. With no bones found it is 0.5, not zero.
  boundsRadius_ = 1.5f * reach + 0.5f;
}

int AnimationStateMachine::boundBoneCount() const {
  int n = 0;
  for (const auto& b : bones_) n += b.entity ? 1 : 0;
  return n;
}

// Brings the bones up to date at once, whatever the level of detail has decided for this frame.
void AnimationStateMachine::PoseNow() {
  if (outputBehind_) SampleOutput();
  ApplyPose();
}

bool AnimationStateMachine::PoseDueThisFrame() {
  // The position and radius let distant or unseen characters be posed less often; with level of
  // detail off the interval is 1.
  poseInterval_ = levelOfDetail ? PoseLevelOfDetail::Interval(transform().position(), boundsRadius_) : 1;
  return PoseLevelOfDetail::Due(poseInterval_, lodSlot_);
}

void AnimationStateMachine::ApplyPose() {
  writeDue_ = false;
  if (!bonesBound_ && !boneNames_.empty()) RebindBones();
  for (size_t i = 0; i < bones_.size(); ++i) {
    Entity* e = bones_[i].entity.Get();
    // A bone may have been destroyed since it was bound; the others are still posed.
    if (!e) continue;
    const BonePose& p = output_[static_cast<int>(i)];
    // Bones the pose leaves where they are (most offsets) are not marked as moved.
    Transform& t = e->transform();
    const Vec3 position = bones_[i].restPosition + p.offset;
    if (position != t.localPosition()) t.SetLocalPosition(position);
    // The rest rotation goes on the left, so the pose turns the bone within its rest orientation.
    const Quat rotation = bones_[i].restTurned ? bones_[i].restRotation * p.rotation : p.rotation;
    if (rotation != t.localRotation()) t.SetLocalRotation(rotation);
  }
}

// ---------------------------------------------------------------- lifecycle

void AnimationStateMachine::Start() {
  if (!boneNames_.empty() && !bonesBound_) RebindBones();
  // A state chosen by Play or CrossFade before Start is kept.
  if (current_ < 0 && !states_.empty()) {
    Enter(std::min(defaultState_, stateCount() - 1), 0.0f, 0.0f);
  }
  SampleOutput();
}

void AnimationStateMachine::OnEnable() {
  // Re-enabling restarts the default state from 0 unless keepStateOnDisable is set. Parameters are
  // not reset, so a trigger still pending can fire on the next step.
  if (wasDisabled_ && !keepStateOnDisable && !states_.empty()) {
    Enter(std::min(defaultState_, stateCount() - 1), 0.0f, 0.0f);
    SampleOutput();
  }
  wasDisabled_ = false;
}

void AnimationStateMachine::OnDisable() { wasDisabled_ = true; }

void AnimationStateMachine::Update() {
  // Without states there is nothing to sample: the bones hold the rest pose as before.
  if (states_.empty()) writeDue_ = true;
  // The level of detail thins out only sampling and bone writes. Events and transitions run on
  // each update, so game logic does not depend on how far away the character is.
  Step(Time::deltaTime(), PoseDueThisFrame());
}

void AnimationStateMachine::LateUpdate() {
  // On frames without a new sample the flag is clear and the bones keep the pose last written.
  if (writeDue_) ApplyPose();
}

}  // namespace engine
