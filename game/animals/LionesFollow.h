// LionesFollow: the mate or cub that trots after the lion once found. It follows the
// "FollowCube" point behind the lion with some slack (it starts beyond 8 m, stops
// inside 5 m) and reports to the level's objectives when it reaches home. Disabled in
// the scene until the objectives release it.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class AnimationStateMachine;
class NavigationAgent;
}  // namespace engine

class LionesFollow : public engine::Component {
 public:
  enum class enemyStates : int32_t { Idle = 0, Chase = 1 };

  // Fixed values of the follower.
  static constexpr float kFollowSpeed = 9.0f;
  static constexpr float kStartFollowing = 8.0f;  // starts following beyond this
  static constexpr float kStopFollowing = 5.0f;   // stops inside this
  static constexpr float kBehindTarget = 2.0f;    // the destination lies this far behind

  engine::Ref<engine::Entity> ThePlayer;  // the follow target, the entity tagged "FollowCube"
  float Distance = 0;
  float FollowRange = 0;  // beyond this the companion gives up
  engine::Ref<engine::NavigationAgent> _agent;
  enemyStates _currentState = enemyStates::Idle;
  engine::Ref<engine::AnimationStateMachine> _anim;
  float StopDistance = 0;
  float offsetDist = 0;

  void Idle();
  void Chase();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Entity& other) override;
  void Fields(engine::FieldList& f) override;

  float turnFactor() const { return ax; }

 private:
  float ax = 0;
  int stateField_ = 0;  // _currentState for scripts, set as read
  // The entities of the referenced parts, for scripts (filled as the fields are read).
  engine::Ref<engine::Entity> agentField_;
  engine::Ref<engine::Entity> animField_;
};
