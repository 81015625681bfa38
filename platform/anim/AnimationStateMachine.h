// AnimationStateMachine: a character's animation controller component.
//
// Parameters are declared (float, bool, trigger) and then set by name; setting or
// reading a name that was not declared, or declared as another kind, logs one warning
// naming the machine's entity and the parameter (once per machine and name), so a
// test can prove that a machine declares every name the game uses.
//
// States play motions (procedural clips or blend trees); transitions move between
// them on conditions and exit times, cross-fading over a short time. Each frame
// (Update) the machine advances its state and evaluates transitions, raising clip
// events as their times pass; in LateUpdate it writes the pose to the bone entities
// found by name below its entity. With levelOfDetail (the default) a creature far
// from the camera or out of its view is posed less often (PoseLevelOfDetail): its
// states, times, transitions and events still advance every frame, only the sampling
// and the writing to the bones wait; PoseNow() brings the bones up to date on demand. Each fixed step it
// computes the root motion of the playing motions (rootMotionDelta()) and, with applyRootMotion set, moves
// its entity: through the handler if one is set, else through the velocity of the entity's dynamic
// PhysicsBody (horizontal part; the vertical is left to gravity), else by moving the
// transform along the entity's own axes.
//
// Switching the component off freezes the pose and the state; switching it on again
// restarts the default state (unless keepStateOnDisable), keeping parameter values.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimParameter.h"
#include "platform/anim/AnimState.h"
#include "platform/anim/AnimTransition.h"
#include "platform/anim/Motion.h"
#include "platform/anim/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class AnimationStateMachine : public Component, public MotionParameters {
 public:
  using RootMotionHandler = std::function<void(const Vec3& localDelta, const Vec3& localVelocity)>;

  AnimationStateMachine();
  ~AnimationStateMachine() override;

  // Public fields (scripts, overlay).
  bool applyRootMotion = false;
  bool keepStateOnDisable = false;
  float speed = 1.0f;  // playback speed of every state
  // Pose less often when far or out of view; off for a creature whose bones something
  // follows every frame (the player's, which the cameras track).
  bool levelOfDetail = true;

  // --- parameters ---
  void DeclareFloat(std::string name, float initial = 0.0f);
  void DeclareBool(std::string name, bool initial = false);
  void DeclareTrigger(std::string name);
  bool HasParameter(std::string_view name) const;
  bool HasParameter(std::string_view name, AnimParameterKind kind) const;

  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  // A trigger that is set and not yet consumed.
  bool GetTrigger(std::string_view name) const;
  // How many times the trigger was fired since the machine was made.
  int triggerCount(std::string_view name) const;
  // For scripts: a float, a bool as 0/1, a trigger as its count; false if undeclared.
  bool ReadParameter(std::string_view name, double& out) const;
  const std::vector<AnimParameter>& parameters() const { return parameters_; }

  // --- states and transitions ---
  // The first state added is the default state unless SetDefaultState names another.
  int AddState(std::string name, std::shared_ptr<const Motion> motion, float speed = 1.0f);
  void SetDefaultState(std::string_view name);
  AnimTransition& AddTransition(std::string_view from, std::string_view to);
  AnimTransition& AddAnyStateTransition(std::string_view to);
  // Calls `callback` each time the state's playback passes `normalizedTime` (0..1) of
  // a cycle. False (with a warning) when there is no such state.
  bool AddEvent(std::string_view state, float normalizedTime, std::function<void()> callback);
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }
  int stateCount() const { return static_cast<int>(states_.size()); }

  // --- playback ---
  // Jumps to the state at once (no fade). False (with a warning) if it does not exist.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  bool CrossFade(std::string_view state, float seconds);
  const std::string& currentState() const;
  bool IsInState(std::string_view name) const { return currentState() == name; }
  float stateTime() const { return stateTime_; }            // seconds in the current state
  float normalizedTime() const { return normalizedTime_; }  // cycles, 1.0 = one full cycle
  bool inTransition() const { return fadeDuration_ > 0.0f; }
  // Advances the machine by `dt` seconds (Update calls this with the frame's delta).
  void Advance(float dt);

  // --- root motion ---
  Vec3 rootVelocity() const;                                  // local, metres per second
  const Vec3& rootMotionDelta() const { return rootDelta_; }  // last fixed step, local metres
  void SetRootMotionHandler(RootMotionHandler handler) { rootHandler_ = std::move(handler); }

  // --- pose ---
  // Bone names in pose index order; bones are found below this entity by name.
  void SetRig(std::vector<std::string> boneNames);
  const std::vector<std::string>& boneNames() const { return boneNames_; }
  void RebindBones();
  int boundBoneCount() const;
  // The pose sampled by the last Advance (a creature posed less often may be a few
  // frames behind; PoseNow() catches up).
  const Pose& pose() const { return output_; }
  // Writes the last sampled pose to the bones now.
  void ApplyPose();
  // Samples the pose of this moment if it is behind, and writes it to the bones: for
  // game code that reads the bones of a creature that may be posed less often.
  void PoseNow();
  // How many frames apart this creature is posed now (1: every frame).
  int poseInterval() const { return poseInterval_; }

  void Fields(FieldList& f) override;

  // MotionParameters (for blend trees): no warning for missing names.
  float FloatValue(std::string_view name) const override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Bone {
    Ref<Entity> entity;
    Vec3 restPosition{0.0f};
    Quat restRotation{1, 0, 0, 0};
    bool restTurned = false;  // rest rotation other than identity
  };

  int FindParameter(std::string_view name) const;
  // The parameter to set: the one already declared with this kind, or a new one; null
  // (with a warning) when the name is taken by another kind.
  AnimParameter* Declare(std::string name, AnimParameterKind kind);
  AnimParameter* Expect(std::string_view name, AnimParameterKind kind, const char* op);
  const AnimParameter* Expect(std::string_view name, AnimParameterKind kind, const char* op) const;
  void WarnOnce(std::string_view name, const std::string& message) const;
  int FindState(std::string_view name) const;
  void Enter(int state, float normalizedTime, float fade);
  bool TryTransitions();
  void FireEvents(int state, float from, float to);
  // Advance, sampling the pose only when `sample` (else it is marked behind).
  void Step(float dt, bool sample);
  void SampleOutput();
  bool PoseDueThisFrame();
  float StateLength(int state) const;
  void ResolveConditions(AnimTransition& t);

  std::vector<AnimParameter> parameters_;
  std::vector<AnimState> states_;
  std::deque<AnimTransition> transitions_;
  // What TryTransitions reads each frame, made from the transitions once they are
  // complete (when the machine first runs after one was added): per state a run of
  // candidates, the any-state transitions first and then the state's own, each in the
  // order added, and their conditions side by side in one array.
  struct Check {
    int parameter = -1;  // index into parameters_; -1 (undeclared) never holds
    AnimCondition::Mode mode = AnimCondition::Mode::Trigger;
    bool boolValue = true;
    float threshold = 0.0f;
  };
  struct Candidate {
    int to = -1;
    bool anyState = false;
    bool toSelf = false;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float fade = 0.0f;
    uint32_t firstCheck = 0;
    uint32_t checkCount = 0;
  };
  void BuildCandidates();
  bool ExitTimeReached(float exitTime) const;
  void ConsumeTriggers(const Candidate& c);
  std::vector<Candidate> candidates_;
  std::vector<Check> checks_;
  std::vector<uint32_t> candidatesFrom_;  // per state its first candidate, then the end
  AnimTransition discarded_;              // returned for transitions naming unknown states
  mutable std::vector<std::string> warned_;
  int defaultState_ = 0;

  int current_ = -1;
  float stateTime_ = 0.0f;
  float normalizedTime_ = 0.0f;
  int previous_ = -1;  // the state faded from, -1 for a frozen pose
  float previousTime_ = 0.0f;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float eventFrom_ = 0.0f;  // normalised time up to which events have fired
  Vec3 frozenVelocity_{0.0f};
  bool wasDisabled_ = false;
  bool resolved_ = false;

  std::vector<std::string> boneNames_;
  std::vector<Bone> bones_;
  bool bonesBound_ = false;
  float boundsRadius_ = 1.0f;  // around the entity, reaching every bone and its parts
  uint32_t lodSlot_ = 0;
  int poseInterval_ = 1;
  bool outputBehind_ = false;  // output_ is older than the machine's time
  bool writeDue_ = false;      // output_ has not been written to the bones yet
  Pose output_;
  Pose scratchA_;
  Pose scratchB_;
  Pose frozen_;

  Vec3 rootDelta_{0.0f};
  RootMotionHandler rootHandler_;
};

}  // namespace engine
