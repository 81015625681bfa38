/*
 * Drives the lion from a fixed step plus timed sequences that the button handlers start. Each
 * FixedUpdate reads the axes afresh, turns the body, settles stamina, hands the blend values to
 * the body state machine and, in flight, moves the entity directly. The sequences reach that step
 * through shared flags: IsFlying, IsGrounded and ApplyLandingForce for a flight, while three more
 * flags hold the claw combo. A flight goes from FlyButton through FlyingWaitCo to the "Ground"
 * contact, where FlightEnded clears IsFlying.
 */
#include "game/lion/BlendTreeController.h"

#include <algorithm>
#include <string>

#include "game/animals/Brask_Health.h"
#include "game/animals/Brask_HealthBar.h"
#include "game/animals/EnemyAI.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/lion/StrikeAim.h"
#include "game/lion/TriggerCheck.h"
#include "game/state/SceneRefs.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

engine::Ref<BlendTreeController> BlendTreeController::Instance;
int BlendTreeController::CurrentLionDamage = 0;

namespace {

// Serves both ordinary and exhausted recovery: at 7 per second, going from 0 to 50 takes a little
// over 7 seconds.
constexpr float kStaminaRegenPerSecond = 7.0f;
constexpr float kLandingPush = 40000.0f;  // newtons, along the lion's own down
constexpr float kClimbFactor = 30.0f;
// Lies below the 0.6 edge of the run band, so an exhausted lion's blend value stays out of that
// band even at full stick.
constexpr float kExhaustedForwardCap = 0.36f;
constexpr float kHealOnEating = 50.0f;

}  // namespace

// ---------------------------------------------------------------------------------
// Creation and start
// ---------------------------------------------------------------------------------

void BlendTreeController::Awake() {
  Instance = this;
  _rb = GetComponent<engine::PhysicsBody>();
  // Overwrites whatever Stamina held before, so the lion begins full. MaxStamina must already have
  // its value here; at its default of 0 the bar would start empty.
  Stamina = MaxStamina;
  UpdateStaminaBar();
}

// Copied once into the static, so a later change to LionDamage does not reach CurrentLionDamage by
// itself.
void BlendTreeController::Start() { CurrentLionDamage = LionDamage; }

// ---------------------------------------------------------------------------------
// The movement step
// ---------------------------------------------------------------------------------

void BlendTreeController::Turn(float degrees) {
  // A positive turn goes to the lion's right; degrees per step, not per second.
  if (degrees < 0) {
    // RotateSpeed keeps the size of the turn without its sign; a zero input leaves the previous
    // value in place.
    RotateSpeed = -degrees;
    transform().RotateY(-RotateSpeed);
  } else if (degrees > 0) {
    RotateSpeed = degrees;
    transform().RotateY(RotateSpeed);
  }
}

float BlendTreeController::ReadAxis(engine::InputAxis axis) const {
  // Held: what the player still presses is ignored; a script's own hold of the axis
  // is a deliberate order and still counts.
  if (HoldStill && !IsFlying && !engine::Input::HasOverride(axis)) return 0.0f;
  return engine::Input::GetAxis(axis);
}

// The order matters: stamina is judged on the adjusted VelocityZ, the exhaustion cap follows that
// judgement, and the state machine gets the result before the flight block replaces both values
// with raw input.
void BlendTreeController::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  const float A = dt * acceleration;
  const float D = dt * deceleration;

  CamX = ReadAxis(engine::InputAxis::MouseX);
  VelocityX = ReadAxis(engine::InputAxis::Horizontal);
  VelocityZ = ReadAxis(engine::InputAxis::Vertical);

  Turn(CamX);

  // The four adjustments each see the value the previous one left.
  if (VelocityZ < 1) VelocityZ += A;
  if (VelocityZ > 0) VelocityZ -= D;
  if (VelocityZ > -0.1f) VelocityZ -= A;
  if (VelocityZ < 0) VelocityZ += D;

  // The sideways value works alike with other limits: centred input goes -0.01, 0.03, 0.04 and
  // back to 0, and a full 1 ends at 0.95.
  if (VelocityX > -0.5f) VelocityX -= A;
  if (VelocityX < 0) VelocityX += D;
  if (VelocityX < 0.5f) VelocityX += A;
  if (VelocityX > 0) VelocityX -= D;

  // The lower edge of the run band is tested in double precision, so the float
  // nearest 0.6 already counts as running.
  const bool inRunBand = VelocityZ < 1 && static_cast<double>(VelocityZ) > 0.6;
  // Once exhausted, CanRun is false, so a stick kept in the band leaves useStamina as it was;
  // leaving the band is what clears it.
  if (!inRunBand) {
    useStamina = false;
  } else if (Stamina > 0 && CanRun) {
    useStamina = true;
  }  // else: keeps last step's value

  if (useStamina) {
    if (Stamina > 0) {
      Stamina -= SReduceSpeed * dt;
      UpdateStaminaBar();
    }
    // Reaching zero sets a latch: running stays barred until the block below finds stamina above
    // half of MaxStamina.
    if (Stamina <= 0) CanRun = false;
  } else if (CanRun) {
    // Recovery while running is still allowed. The barred state recovers in its own block, so the
    // two gains never add up in one step.
    if (Stamina < MaxStamina) {
      Stamina += kStaminaRegenPerSecond * dt;
      UpdateStaminaBar();
    }
  }
  if (!CanRun) {
    // With MaxStamina at 100, running returns once stamina has passed 50, not at 50 itself. The
    // cap below still applies in the step that restores CanRun.
    if (Stamina > 0.5f * MaxStamina) {
      CanRun = true;
    } else {
      Stamina += kStaminaRegenPerSecond * dt;
      UpdateStaminaBar();
    }
    VelocityZ = std::clamp(VelocityZ, -1.0f, kExhaustedForwardCap);
  }

  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) {
    body->SetFloat("vertical", VelocityZ);
    body->SetFloat("horizontal", VelocityX);
  }

  if (IsFlying) FlyingActive();

  // Pushes on every step from the landing press until FlightEnded clears the flag. IsFlying stays
  // true meanwhile, so the air steering below still works on the way down.
  if (ApplyLandingForce) {
    if (engine::PhysicsBody* rb = _rb.Get()) rb->AddForce(-transform().up() * kLandingPush);
  }

  if (IsFlying && !IsGrounded) {
    // In the air the raw stick steers: no adjustment, no exhaustion cap.
    VelocityX = engine::Input::GetAxis("Horizontal");
    VelocityZ = engine::Input::GetAxis("Vertical");
    // Comes on top of the turn already made from CamX, so look drag and stick both steer in the
    // air.
    Turn(VelocityX);
    // Forward only: pulling the stick back does not move the lion backwards in flight.
    if (VelocityZ > 0) transform().Translate({0.0f, 0.0f, VelocityZ * dt * horizontalSpeed});
  }
}

// ---------------------------------------------------------------------------------
// Flight
// ---------------------------------------------------------------------------------

engine::AnimationStateMachine* BlendTreeController::WingsMachine() const {
  // Looked up at each call; the result is null when Wings is gone or carries no machine, so
  // callers must test it.
  engine::Entity* w = Wings.Get();
  return w ? w->GetComponent<engine::AnimationStateMachine>() : nullptr;
}

void BlendTreeController::FlyingActive() {
  if (engine::AnimationStateMachine* wings = WingsMachine()) wings->SetBool("fly", true);
  // Climb while below the slider's height; above it the physics has the body.
  engine::Slider* slider = FlyingSlider.Get();
  engine::PhysicsBody* rb = _rb.Get();
  if (slider && rb && transform().position().y < slider->value()) {
    // With a 0.02 s step this is 0.6 times VerticalSpeed, straight up. The other components are
    // set to zero, so forward travel comes from the Translate in FixedUpdate.
    rb->SetVelocity({0.0f, kClimbFactor * engine::Time::deltaTime() * VerticalSpeed, 0.0f});
  }
}

void BlendTreeController::FlyButton() { StartCoroutine(FlyingWaitCo()); }

// One button serves both ways, chosen by IsFlying. The first branch takes off; the second only
// begins the descent and leaves IsFlying set, since the flight is over only at the ground contact.
engine::TimedSequence BlendTreeController::FlyingWaitCo() {
  GameUIManager* ui = GameUIManager::Instance.Get();
  engine::AnimationStateMachine* body = bodyStateMachine.Get();
  if (!IsFlying) {
    IsFlying = true;
    IsGrounded = false;
    if (engine::BoxCollider* box = _BoxVolume.Get()) box->SetEnabled(false);
    refs::Show(flyingparticles, true);
    if (ui) {
      ui->FlyDownSprite();
      ui->TurnOnFlyCam();
      refs::Show(ui->FlyingSlider, true);
      refs::Show(ui->AttackButtons, false);
    }
    sfx::Play("Pantflyingsound");
    if (body) {
      body->SetTrigger("Fly");
      body->SetBool("FlyEnd", true);
    }
    // The pointers in ui and body date from before this wait and are not used after it; code added
    // below should look them up again.
    co_await engine::WaitForSeconds(0.5);
    // Set again: a ground contact during the wait does not cancel the take-off.
    IsFlying = true;
    IsGrounded = false;
  } else {
    // The box was off during the flight and must be back before touchdown, since its meeting a
    // "Ground" volume is what ends the descent.
    if (engine::BoxCollider* box = _BoxVolume.Get()) box->SetEnabled(true);
    if (ui) ui->FlyUpSprite();
    ApplyLandingForce = true;
    if (body) body->SetBool("FlyEnd", false);
    if (ui) refs::Show(ui->FlyingSlider, false);
  }
}

void BlendTreeController::FlightEnded() {
  if (GameUIManager* ui = GameUIManager::Instance.Get()) {
    ui->TurnOnGroundCam();
    refs::Show(ui->AttackButtons, true);
  }
  // Without this reset FixedUpdate would go on pressing the lion down after touchdown.
  ApplyLandingForce = false;
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetBool("FlyEnd", true);
  refs::Show(flyingparticles, false);
  sfx::Play("Pantlandsound");
  IsFlying = false;
  if (engine::AnimationStateMachine* wings = WingsMachine()) wings->SetBool("fly", false);
}

// Any "Ground" entry leads to FlightEnded, whether or not a flight was under way.
void BlendTreeController::OnTriggerEnter(engine::Entity& other) {
  if (!other.CompareTag("Ground")) return;
  IsGrounded = true;
  FlightEnded();
}

void BlendTreeController::OnTriggerExit(engine::Entity& other) {
  // On the ground, stepping out of one "Ground" volume keeps the lion grounded.
  if (other.CompareTag("Ground") && IsFlying) IsGrounded = false;
}

void BlendTreeController::Jump() {
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("Jump");
}

void BlendTreeController::PlayFootSound() {
  // The test keeps footfall events silent while the lion is in the air.
  if (IsGrounded) sfx::Play("FootSteps");
}

void BlendTreeController::UpdateStaminaBar() {
  // The fill is a fraction of 100, so 50 stamina draws half a bar.
  if (engine::Image* bar = StaminaBar.Get()) bar->SetFillAmount(Stamina / 100.0f);
}

// ---------------------------------------------------------------------------------
// Claw combo and fire
// ---------------------------------------------------------------------------------

int BlendTreeController::comboPosition() const {
  // The one flag that is false marks the blow that comes next. The starting flags (false, true,
  // true) give 1; a finished claw blow leads to 2, a finished right blow to 3, and a finished left
  // blow back to 1.
  if (!ClawAttacked && RightAttacked && LeftAttacked) return 1;
  if (ClawAttacked && !RightAttacked && LeftAttacked) return 2;
  if (ClawAttacked && RightAttacked && !LeftAttacked) return 3;
  return 0;
}

void BlendTreeController::SetCombo(bool claw, bool right, bool left) {
  ClawAttacked = claw;
  RightAttacked = right;
  LeftAttacked = left;
}

void BlendTreeController::Attack() {
  if (engine::AudioSource* sound = GetComponent<engine::AudioSource>()) sound->Play();
  if (StrikeAim* aim = GetComponent<StrikeAim>()) aim->AimClaw();
  // The damage box runs on its own timer: it is shown from 0.6 to 0.9 seconds after the press,
  // before the blow's sequence moves the combo on at 1.0.
  StartCoroutine(ClawAttackCube());
  // At most one blow per press, chosen from the flags as they are now.
  const int position = comboPosition();
  if (position == 1) {
    StartCoroutine(ClawAttack());
  } else if (position == 2) {
    StartCoroutine(RightAttack());
  } else if (position == 3) {
    StartCoroutine(LeftAttack());
  }
}

engine::TimedSequence BlendTreeController::ClawAttack() {
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("ClawAttack");
  co_await engine::WaitForSeconds(1.0);
  // The combo moves on only after the wait, so a press within that second finds the old flags and
  // starts the same blow again. The flags do not expire: the next blow stays due however long the
  // player pauses.
  SetCombo(true, false, true);
}

engine::TimedSequence BlendTreeController::RightAttack() {
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("RightAttack");
  co_await engine::WaitForSeconds(1.0);
  SetCombo(true, true, false);
}

engine::TimedSequence BlendTreeController::LeftAttack() {
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("LeftAttack");
  co_await engine::WaitForSeconds(1.0);
  SetCombo(false, true, true);
}

engine::TimedSequence BlendTreeController::ClawAttackCube() {
  co_await engine::WaitForSeconds(0.6);
  refs::Show(EnemyDamageBox, true);
  co_await engine::WaitForSeconds(0.3);
  refs::Show(EnemyDamageBox, false);
}

void BlendTreeController::FireAttack() {
  if (engine::AudioSource* sound = GetComponent<engine::AudioSource>()) sound->Play();
  if (StrikeAim* aim = GetComponent<StrikeAim>()) aim->AimFire();
  // Two sequences overlap, both timed from the press: the effect plays from 0.5 to 1.5 seconds,
  // the damage box is shown from 1.0 to 1.5, and the particle entity is hidden at 2.5.
  StartCoroutine(AttackingCube());
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("FireAttack");
  refs::Show(FireParticle, true);
  StartCoroutine(FireAttacking());
}

engine::TimedSequence BlendTreeController::AttackingCube() {
  co_await engine::WaitForSeconds(1.0);
  refs::Show(EnemyFireDamageBox, true);
  co_await engine::WaitForSeconds(0.5);
  refs::Show(EnemyFireDamageBox, false);
}

engine::TimedSequence BlendTreeController::FireAttacking() {
  co_await engine::WaitForSeconds(0.5);
  if (engine::Entity* fx = FireParticle.Get()) {
    if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Play();
  }
  co_await engine::WaitForSeconds(1.0);
  // Fetched again after the wait, because the entity may have gone in the meantime.
  if (engine::Entity* fx = FireParticle.Get()) {
    if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Stop();
  }
  co_await engine::WaitForSeconds(1.0);
  refs::Show(FireParticle, false);
}

// ---------------------------------------------------------------------------------
// Drinking and eating
// ---------------------------------------------------------------------------------

void BlendTreeController::Drink() {
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("Drink");
}

// On level 1 only the button, animation and sound are handled: no carcass is carried and no
// healing sequence starts here. On other levels the carcass is fixed to the jaw and handed to
// EatingCoroutine.
void BlendTreeController::Eat() {
  const bool tutorial = MainMenu::levelNumber == 1;
  engine::Entity* carcass = TriggerCheck::DeadAnimal.Get();
  // Nothing to eat: the carcass was never recorded or is already gone.
  if (!tutorial && !carcass) return;

  if (!tutorial) {
    if (engine::Entity* jaw = LionJaw.Get()) {
      carcass->SetParent(jaw, true);
      carcass->transform().SetPosition(jaw->transform().position());
      carcass->transform().SetRotation(jaw->transform().rotation());
      // Held by the jaw, not by gravity.
      if (auto* body = carcass->GetComponent<engine::PhysicsBody>()) body->isKinematic = true;
    }
  }
  if (GameManager* gm = GameManager::instance.Get()) refs::Show(gm->EatButton, false);
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetTrigger("Eat");
  sfx::Play("Eating");
  if (!tutorial) {
    // The same feeding volume must not offer the eat button again.
    refs::Show(TriggerCheck::FoodCollider, false);
    // Passed as a Ref and not as the raw pointer, because the carcass may be destroyed elsewhere
    // before the sequence gets to it.
    StartCoroutine(EatingCoroutine(engine::Ref<engine::Entity>(carcass)));
  }
}

bool BlendTreeController::Heal() {
  Brask_Health* health = GetComponent<Brask_Health>();
  // Full health, or no Brask_Health at all, returns false and shows no message. A lion at 40 of
  // 100 passes and goes to 90.
  if (!health || !(health->HitPoints < health->MaxHitPoints)) return false;
  health->HitPoints += kHealOnEating;  // not capped at the maximum
  if (GameUIManager* ui = GameUIManager::Instance.Get()) {
    refs::Show(ui->HealthTextContainer, true);
    if (engine::Text* text = ui->HealthIncreaseText.Get()) text->SetText(std::string("Health") + "+ 25");
  }
  return true;
}

void BlendTreeController::RefreshHealthBarAndHideMessage() {
  // The bar is brought up to date here and not in Heal, so it moves only when the message closes.
  if (Brask_HealthBar* bar = BraskHealthBar.Get()) {
    if (Brask_Health* health = GetComponent<Brask_Health>()) bar->UpdateHealthBar(*health);
  }
  if (GameUIManager* ui = GameUIManager::Instance.Get()) refs::Show(ui->HealthTextContainer, false);
}

// Counted from the press, health rises at 3.0 seconds, the carcass goes at 3.6, and the bar
// catches up at 5.1.
engine::TimedSequence BlendTreeController::EatingCoroutine(engine::Ref<engine::Entity> carcass) {
  co_await engine::WaitForSeconds(3.0);
  Heal();
  co_await engine::WaitForSeconds(0.6);
  // The carcass taken at the press, even if another feeding volume was entered since.
  if (MainMenu::levelNumber != 1) {
    if (engine::Entity* c = carcass.Get()) engine::Destroy(*c);
  }
  co_await engine::WaitForSeconds(1.5);
  RefreshHealthBarAndHideMessage();
}

// Unlike EatingCoroutine, this heals at once and has no carcass to remove; the message stays up
// for 3 seconds.
engine::TimedSequence BlendTreeController::EatingCoroutine1() {
  if (Heal()) engine::Log::Info("Maza A gaya");
  co_await engine::WaitForSeconds(3.0);
  RefreshHealthBarAndHideMessage();
}

// ---------------------------------------------------------------------------------
// Death
// ---------------------------------------------------------------------------------

void BlendTreeController::OnDeath() { StartCoroutine(LionDeathCo()); }

engine::TimedSequence BlendTreeController::LionDeathCo() {
  // Set before the wait, so code that reads this static flag sees the death at once and not two
  // seconds later. Nothing in this class clears it again.
  EnemyAI::Dead = true;
  if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->ControlsOFF();
  if (engine::AnimationStateMachine* body = bodyStateMachine.Get()) body->SetBool("Death", true);
  co_await engine::WaitForSeconds(2.0);
  // A missing "ModeToPlay" reads as 0 and so leads to LevelFailed. The managers are fetched after
  // the wait, not kept across it.
  if (engine::PrefStore::GetInt("ModeToPlay", 0) == 1) {
    if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->FreeMCompletePanel();
  } else {
    if (GameManager* gm = GameManager::instance.Get()) gm->LevelFailed();
  }
}

// ---------------------------------------------------------------------------------

void BlendTreeController::Fields(engine::FieldList& f) {
  // Each member is bound to a name given as plain text, so renaming the member does not rename its
  // entry. Some members, such as bodyStateMachine, _rb and FlyingSlider, are not listed.
  f.Add("VelocityZ", VelocityZ);
  f.Add("VelocityX", VelocityX);
  f.Add("CamX", CamX);
  f.Add("acceleration", acceleration);
  f.Add("deceleration", deceleration);
  f.Add("RotateSpeed", RotateSpeed);
  f.Add("flyingparticles", flyingparticles);
  f.Add("IsFlying", IsFlying);
  f.Add("IsGrounded", IsGrounded);
  f.Add("horizontalSpeed", horizontalSpeed);
  f.Add("VerticalSpeed", VerticalSpeed);
  f.Add("Wings", Wings);
  f.Add("Stamina", Stamina);
  f.Add("MaxStamina", MaxStamina);
  f.Add("SReduceSpeed", SReduceSpeed);
  f.Add("useStamina", useStamina);
  f.Add("CanRun", CanRun);
  f.Add("HoldStill", HoldStill);
  f.Add("ApplyLandingForce", ApplyLandingForce);
  f.Add("ClawAttacked", ClawAttacked);
  f.Add("RightAttacked", RightAttacked);
  f.Add("LeftAttacked", LeftAttacked);
  f.Add("EnemyDamageBox", EnemyDamageBox);
  f.Add("EnemyFireDamageBox", EnemyFireDamageBox);
  f.Add("FireParticle", FireParticle);
  f.Add("LionJaw", LionJaw);
  f.Add("LionDamage", LionDamage);
}
