// BlendTreeController: the player lion. On the ground it turns the body and feeds the
// two gait blend values to the body state machine, whose clips carry the lion; in the
// air it moves the body itself. It also spends and regains stamina, takes off and
// lands, strikes with a three-blow claw combo, breathes fire, eats, drinks and dies.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/input/InputAxis.h"

namespace engine {
class AnimationStateMachine;
class BoxCollider;
class Image;
class PhysicsBody;
class Slider;
}  // namespace engine

class Brask_HealthBar;

class BlendTreeController : public engine::Component {
 public:
  static engine::Ref<BlendTreeController> Instance;  // newer copy overwrites
  static int CurrentLionDamage;                      // relayed to the lion's damage boxes

  // --- movement and flight ---
  engine::Ref<engine::AnimationStateMachine> bodyStateMachine;
  float VelocityZ = 0;  // forward blend value, from "Vertical"
  float VelocityX = 0;  // sideways blend value, from "Horizontal"
  float CamX = 0;       // this step's turn, from "Mouse X"
  float acceleration = 0.5f;
  float deceleration = 2.0f;
  float RotateSpeed = 0;  // degrees per step of the last turn
  engine::Ref<engine::PhysicsBody> _rb;
  engine::Ref<engine::Entity> flyingparticles;
  engine::Ref<engine::BoxCollider> _BoxVolume;  // meets the "Ground" volumes; off in flight
  bool IsFlying = false;
  bool IsGrounded = false;
  float horizontalSpeed = 0;                 // forward flight speed at full stick, metres per second
  float VerticalSpeed = 0;                   // climb factor of the altitude hold
  engine::Ref<engine::Slider> FlyingSlider;  // its value is the flight height
  engine::Ref<engine::Entity> Wings;
  float Stamina = 0;
  float MaxStamina = 0;
  float SReduceSpeed = 0;  // stamina per second while running
  bool useStamina = false;
  bool CanRun = true;
  engine::Ref<engine::Image> StaminaBar;
  // Set while a message the player must read first covers the world: the ground
  // movement step then reads the player's stick, keys and look drag as centred.
  bool HoldStill = false;

  // --- combat, feeding ---
  engine::Ref<engine::Entity> EnemyDamageBox;      // claw box
  engine::Ref<engine::Entity> EnemyFireDamageBox;  // fire box
  engine::Ref<engine::Entity> FireParticle;
  engine::Ref<engine::Entity> LionJaw;  // where prey is carried
  engine::Ref<Brask_HealthBar> BraskHealthBar;
  int LionDamage = 0;

  // Take-off on the ground, landing in the air.
  void FlyButton();
  // Per-step flight upkeep: wings and altitude hold.
  void FlyingActive();
  // Ends a flight (a "Ground" contact).
  void FlightEnded();
  void Jump();
  // Called by the footfall events of the gait clips.
  void PlayFootSound();
  void UpdateStaminaBar();

  void Attack();
  void FireAttack();
  void Drink();
  void Eat();
  // Healing after a small-prey catch; the dispatcher runs it as its own sequence.
  engine::TimedSequence EatingCoroutine1();
  // Bound to the death event of the lion's health.
  void OnDeath();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Entity& other) override;
  void OnTriggerExit(engine::Entity& other) override;
  void Fields(engine::FieldList& f) override;

  // For tests and the overlay: the landing push, and the combo position (1 to 3, 0 for
  // a combination that is never reached).
  bool applyLandingForce() const { return ApplyLandingForce; }
  int comboPosition() const;

 private:
  float ReadAxis(engine::InputAxis axis) const;
  engine::TimedSequence FlyingWaitCo();
  engine::TimedSequence ClawAttack();
  engine::TimedSequence RightAttack();
  engine::TimedSequence LeftAttack();
  engine::TimedSequence ClawAttackCube();
  engine::TimedSequence AttackingCube();
  engine::TimedSequence FireAttacking();
  engine::TimedSequence EatingCoroutine(engine::Ref<engine::Entity> carcass);
  engine::TimedSequence LionDeathCo();

  void Turn(float degrees);
  void SetCombo(bool claw, bool right, bool left);
  // The heal shared by both eating sequences; true when the lion was below its maximum.
  bool Heal();
  void RefreshHealthBarAndHideMessage();
  engine::AnimationStateMachine* WingsMachine() const;

  bool ApplyLandingForce = false;
  bool ClawAttacked = false;
  bool RightAttacked = true;
  bool LeftAttacked = true;
};
