/*
 * Turns the distance to the follow point into an idle or chase state each frame, then acts on it
 * through the navigation agent and the "Run" animation flag. Update writes Distance and Chase
 * reads it back, so Chase counts on Update having measured first.
 */
#include "game/animals/LionesFollow.h"

#include "game/level/LevelObjectivesChecker.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationAgent.h"

void LionesFollow::Start() {
  if (!_agent) _agent = GetComponent<engine::NavigationAgent>();
  if (!_anim) _anim = GetComponent<engine::AnimationStateMachine>();
  ThePlayer = engine::FindWithTag("FollowCube");
}

void LionesFollow::Update() {
  if (engine::Entity* target = ThePlayer.Get()) {
    Distance = engine::math::Distance(transform().position(), target->transform().position());
  }
  // With no target, Distance keeps its last value; Chase then stops at its own target check.
  const float d = Distance;
  if (d > FollowRange) _currentState = enemyStates::Idle;
  // Between 5 and 8 m no test matches and the last state holds: a companion resting at 4 m is
  // still idle at 7 m, while one closing in from 9 m still runs at 7 m. FollowRange must exceed 8
  // m for a chase to begin.
  if (d > kStartFollowing && d < FollowRange) _currentState = enemyStates::Chase;
  if (d < kStopFollowing) {
    _currentState = enemyStates::Idle;
    Idle();
  } else if (_currentState == enemyStates::Chase) {
    Chase();
  } else {
    Idle();
  }
}

void LionesFollow::Idle() {
  // Only the gait: the companion walks on to its last destination.
  if (engine::AnimationStateMachine* anim = _anim.Get()) anim->SetBool("Run", false);
}

void LionesFollow::Chase() {
  engine::NavigationAgent* agent = _agent.Get();
  if (agent) {
    agent->speed = kFollowSpeed;
    agent->isStopped = false;
  }
  if (engine::AnimationStateMachine* anim = _anim.Get()) anim->SetBool("Run", true);
  const float d = Distance;
  engine::Entity* target = ThePlayer.Get();
  // Without a follow point there is nowhere to go.
  if (!target || !(d < FollowRange)) return;
  // Within offsetDist of StopDistance the agent keeps its earlier destination.
  if (d > StopDistance + offsetDist || d < StopDistance - offsetDist) {
    if (agent && agent->isActiveAndEnabled()) {
      // Behind is measured along the companion's own facing: looking straight at a target 10 m
      // off, it heads for a spot 8 m ahead.
      agent->SetDestination(target->transform().position() - transform().forward() * kBehindTarget);
    }
  }
  if (ax >= 1.0f) {
    ax = 0.0f;
  } else {
    ax += engine::Time::deltaTime();
  }
  engine::Vec3 offset = target->transform().position() - transform().position();
  // Dropping the height keeps the turn level; the length test then avoids normalising a zero
  // vector when the target is straight above or below.
  offset.y = 0.0f;
  if (glm::dot(offset, offset) > 1e-8f) {
    const engine::Quat look = engine::math::LookRotation(glm::normalize(offset));
    transform().SetRotation(engine::math::Slerp(transform().rotation(), look, ax));
  }
}

void LionesFollow::OnTriggerEnter(engine::Entity& other) {
  if (!other.CompareTag("Home")) return;
  if (LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get()) {
    // Set before the check, which would otherwise run with the old flag.
    checker->MateIsHome = true;
    checker->ObjCompleteCheck();
  }
}

void LionesFollow::Fields(engine::FieldList& f) {
  // References to parts read as the entity that carries them.
  engine::NavigationAgent* agent = _agent.Get();
  engine::AnimationStateMachine* anim = _anim.Get();
  agentField_ = agent ? &agent->entity() : nullptr;
  animField_ = anim ? &anim->entity() : nullptr;
  f.Add("ThePlayer", ThePlayer);
  f.Add("Distance", Distance);
  f.Add("FollowRange", FollowRange);
  f.Add("_agent", agentField_);
  stateField_ = static_cast<int>(_currentState);  // the state as its number
  f.Add("_currentState", stateField_);
  f.Add("_anim", animField_);
  f.Add("StopDistance", StopDistance);
  f.Add("offsetDist", offsetDist);
  f.Add("ax", ax);
}
