// EnemyAI: prey and wild-animal behaviour. Each fixed step the animal measures how far
// the lion is and wanders, flees, freezes, chases or strikes; wild animals chase and
// strike, prey flee and freeze. Its death shows the kill pop-up, counts the kill and
// reports it to the level's objectives. Bound in the scene to its health's death event.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class AnimationStateMachine;
class AudioSource;
class CapsuleCollider;
class NavigationAgent;
class PhysicsBody;
class Text;
}  // namespace engine

class EnemyAI : public engine::Component {
 public:
  enum class enemyStates : int32_t { Chase = 0, Idle = 1, Attack = 2, Scare = 3, Scare2 = 4, Die = 5 };

  std::string EnemyNameString;
  engine::Ref<engine::Entity> ThePlayer;  // the lion; the entity tagged "Player" when unset
  engine::Ref<engine::Text> EnemyNameText;
  float FollowRange = 10;  // the animal reacts to the lion inside this distance
  float AttackRange = 3;   // a wild animal strikes, a prey animal freezes, inside this
  float EnemyRunSpeed = 0;
  float EnemyWalkSpeed = 0;
  bool WildAnimal = false;
  enemyStates _currentState = enemyStates::Chase;
  engine::Ref<engine::NavigationAgent> _agent;
  engine::Ref<engine::AnimationStateMachine> _anim;
  float StopDistance = 0;  // how far short of the lion a chase aims; centre of the chase band
  engine::Ref<engine::Entity> attackTrigger;  // the strike box, inactive between strikes
  static bool Dead;                           // while set, every animal stands down and idles
  int DamageRate = 0;                         // one strike's damage to the lion
  static int CurrentPlayerDamage;             // damage of the animal that last started an attack
  float Distance = 0;                         // to the lion, refreshed each fixed step
  float offsetDist = 5;                       // half-width of the chase band
  // Half-widths of the square the random wander and flee points are drawn from, in
  // whole metres; a shy first prey keeps both small so it stays where it was found.
  int WanderRange = 50;
  int FleeRange = 50;
  // How long a freeze lasts before the animal bolts again, in seconds.
  float FreezeSeconds = 6;

  // Bound to the health's death event.
  void Die();
  // Offered to scene bindings: the carcass disappears half a second later.
  void OnEating();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Fields(engine::FieldList& f) override;

  // Read-only views of the private flags, for tests and the overlay.
  bool scaring() const { return Scaring; }
  bool frozen() const { return scare1; }
  bool attackingNow() const { return isAttacking; }
  bool wandering() const { return isIdle; }
  const engine::Vec3& randomPos() const { return RandomPos; }
  float turnFactor() const { return ax; }

 private:
  // The state handlers, one of which runs each fixed step.
  void Idle();
  void Scare();
  void Scare2();
  void Chase();
  void Attack();
  void RunHandler();

  engine::TimedSequence IdleCO();
  engine::TimedSequence DieCo();
  engine::TimedSequence CangeScareBool();
  engine::TimedSequence changeScare();
  engine::TimedSequence attacking();
  engine::TimedSequence OnEatingCo();

  void PlayCall();
  void SetBool(const char* name, bool value);
  void FireTrigger(const char* name);
  bool AgentStill() const;
  void SetAgentStopped(bool stopped);
  void SetAgentSpeed(float speed);
  void SetAgentDestination(const engine::Vec3& target);
  void ZeroBodyVelocity();
  // The lion, found again by its tag when the reference is empty (the lion may be
  // switched on after the animals start); throttled so a missing lion costs little.
  engine::Entity* Lion();

  bool Scaring = false;
  bool scare1 = false;
  engine::Vec3 RandomPos{0.0f};
  bool isAttacking = false;
  bool isIdle = false;
  float ax = 0;

  // The animal's own parts, found at creation.
  engine::Ref<engine::PhysicsBody> body_;
  engine::Ref<engine::CapsuleCollider> capsule_;
  engine::Ref<engine::AudioSource> call_;
  int stateField_ = static_cast<int>(enemyStates::Chase);  // _currentState for scripts, set as read
  // The entities of the referenced parts, for scripts (filled as the fields are read).
  engine::Ref<engine::Entity> nameTextField_;
  engine::Ref<engine::Entity> agentField_;
  engine::Ref<engine::Entity> animField_;
  int lionSearchCooldown_ = 0;
  bool lionSeen_ = false;
};
