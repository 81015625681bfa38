#include "scenes/prefabs/LionPrefab.h"

#include "game/animals/Brask_Bullet.h"
#include "game/animals/Brask_Health.h"
#include "game/animals/Brask_HealthBar.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/StepClimber.h"
#include "game/lion/StrikeAim.h"
#include "game/lion/TriggerCheck.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavigationFocus.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/models/LionModel.h"
#include "scenes/prefabs/Wader.h"

namespace scenes::prefabs {

namespace {

using engine::AnimationStateMachine;
using engine::Entity;
using engine::QuadrupedRig;
using engine::Vec3;

// Light enough that the 40000 N landing push (1000 m/s^2) outweighs the altitude
// hold, which resets the climb speed on every step below the slider's height: a
// landing requested low down still comes down at over 10 m/s. Above the slider the
// push is unopposed; the one-sided ground catches the lion however fast it falls.
constexpr float kLionMass = 40.0f;
constexpr float kLionDrag = 0.5f;

// Declares exactly the parameters the game sets on a lion body, with their kinds.
void DeclareBodyParameters(AnimationStateMachine& m) {
  m.DeclareFloat("vertical");
  m.DeclareFloat("horizontal");
  m.DeclareTrigger("Jump");
  m.DeclareTrigger("Fly");
  m.DeclareBool("FlyEnd");
  m.DeclareTrigger("ClawAttack");
  m.DeclareTrigger("RightAttack");
  m.DeclareTrigger("LeftAttack");
  m.DeclareTrigger("FireAttack");
  m.DeclareTrigger("Eat");
  m.DeclareTrigger("Drink");
  m.DeclareBool("Death");
}

void BuildBodyMachine(AnimationStateMachine& m, const engine::QuadrupedClips& clips,
                      BlendTreeController& lion) {
  m.SetRig(QuadrupedRig::BodyBoneNames());
  m.applyRootMotion = true;  // the gait clips carry the lion on the ground
  DeclareBodyParameters(m);

  m.AddState("Locomotion", clips.GaitBlendTree("horizontal", "vertical"));
  m.AddState("Jump", clips.Jump());
  m.AddState("ClawAttack", clips.ClawStrike(0));
  m.AddState("RightAttack", clips.ClawStrike(1));
  m.AddState("LeftAttack", clips.ClawStrike(2));
  m.AddState("FireAttack", clips.FireBreath());
  m.AddState("Eat", clips.Eat());
  m.AddState("Drink", clips.Drink());
  m.AddState("Fly", clips.Fly());
  m.AddState("Landing", clips.Glide());
  m.AddState("Death", clips.Die());
  m.SetDefaultState("Locomotion");

  // One-shot actions start from the ground gaits and return to them.
  for (const char* action :
       {"Jump", "ClawAttack", "RightAttack", "LeftAttack", "FireAttack", "Eat", "Drink"}) {
    m.AddTransition("Locomotion", action).WhenTrigger(action).Fade(0.1f);
    m.AddTransition(action, "Locomotion").AtExitTime(0.95f).Fade(0.2f);
  }
  // Flight: take-off from anywhere alive; the landing glide once "FlyEnd" drops; back
  // on the ground when it rises again at the ground contact.
  m.AddAnyStateTransition("Fly").WhenTrigger("Fly").WhenBool("Death", false).Fade(0.2f);
  m.AddTransition("Fly", "Landing").WhenBool("FlyEnd", false).Fade(0.3f);
  m.AddTransition("Landing", "Locomotion").WhenBool("FlyEnd", true).Fade(0.2f);
  m.AddAnyStateTransition("Death").WhenBool("Death", true).Fade(0.2f);

  // Footfalls call the lion, which is silent unless it stands on ground.
  engine::Ref<BlendTreeController> ref(&lion);
  auto footfall = [ref] {
    if (BlendTreeController* c = ref.Get()) c->PlayFootSound();
  };
  m.AddEvent("Locomotion", 0.25f, footfall);
  m.AddEvent("Locomotion", 0.75f, footfall);
}

void BuildWingsMachine(AnimationStateMachine& m, const engine::QuadrupedClips& clips) {
  m.SetRig(QuadrupedRig::WingBoneNames());
  m.DeclareBool("fly");
  m.AddState("Folded", clips.WingsFolded());
  m.AddState("Flap", clips.WingsFlap());
  m.AddTransition("Folded", "Flap").WhenBool("fly", true).Fade(0.2f);
  m.AddTransition("Flap", "Folded").WhenBool("fly", false).Fade(0.3f);
}

// A damage box: a trigger with a body of its own, so its contacts reach only its
// Brask_Bullet (never the lion's dispatcher) and, being part of the lion, it never
// meets the lion's own collider. Hidden except during its window.
Entity& BuildDamageBox(engine::Scene& scene, Entity& root, const char* name, const Vec3& at,
                       const Vec3& size) {
  Entity& box = scene.CreateEntity(name, &root);
  box.SetTag("Bullet");
  box.transform().SetLocalPosition(at);
  auto& body = box.AddComponent<engine::PhysicsBody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& collider = box.AddComponent<engine::BoxCollider>(size);
  collider.isTrigger = true;
  box.AddComponent<Brask_Bullet>();
  box.SetActive(false);
  return box;
}

Entity& BuildEffect(engine::Scene& scene, Entity& parent, const char* name, const Vec3& at,
                    engine::ParticlePreset preset, bool playOnAwake) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.transform().SetLocalPosition(at);
  e.AddComponent<engine::ParticleEffect>(preset, playOnAwake);
  e.SetActive(false);
  return e;
}

// The lion's own status bars, on a canvas that shows while the lion is in play.
void BuildStatusBars(engine::Scene& scene, Entity& root, LionParts& parts) {
  engine::UiBuilder ui(scene);
  engine::Canvas& canvas = ui.AddCanvas("LionStatus", 5, &root);
  using engine::UiAnchor;
  using engine::UiLayout;

  engine::RectTransform& group =
      ui.AddGroup(canvas.entity(), "HealthBar", UiLayout::Inset(UiAnchor::Top, 0, 14, {320, 28}));
  engine::Image& panel =
      ui.AddPanel(group.entity(), "HealthBarPanel", UiLayout::Stretch(), engine::Color::Hex(0x00000090));
  engine::Image& fill = ui.AddFillImage(panel.entity(), "HealthBarFill", UiLayout::Stretch(3, 3, 3, 3),
                                        "white", engine::Color::Hex(0xD8382EFF),
                                        engine::FillMethod::Horizontal, engine::FillOrigin::Left);
  auto& bar = group.entity().AddComponent<Brask_HealthBar>();
  bar.panel = &panel.entity();
  bar.healthBar = &fill;
  panel.entity().SetActive(false);  // shown from the first update on
  parts.healthBar = &bar;

  engine::Image& back =
      ui.AddPanel(canvas.entity(), "StaminaBarBack", UiLayout::Inset(UiAnchor::Top, 0, 48, {320, 16}),
                  engine::Color::Hex(0x00000090));
  engine::Image& stamina = ui.AddFillImage(back.entity(), "StaminaBar", UiLayout::Stretch(2, 2, 2, 2),
                                           "white", engine::Color::Hex(0x4FC3F7FF),
                                           engine::FillMethod::Horizontal, engine::FillOrigin::Left);
  parts.staminaBar = &stamina;
}

}  // namespace

void MakeGroundVolume(engine::Collider& volume) {
  volume.entity().SetTag("Ground");
  volume.isTrigger = true;
  volume.layer = LionLayers::kGroundVolume;
  volume.mask = LionLayers::kLionFeet;
  if (auto* ground = dynamic_cast<engine::HeightfieldCollider*>(&volume)) ground->meetsTriggers = true;
}

LionParts BuildLion(engine::Scene& scene, const LionSpec& spec, Entity* parent, bool active) {
  LionParts parts;
  Entity& root = scene.CreateEntity(spec.name, parent);
  root.SetTag("Player");
  parts.root = &root;
  // Animals near the player steer fully; far ones are stepped less often.
  root.AddComponent<engine::NavigationFocus>();
  const float s = spec.size;

  models::LionLook look;
  look.coat = spec.coat;
  look.mane = spec.mane;
  look.wings = spec.wings;
  look.size = s;
  const models::CreatureModel model = models::BuildLionModel(root, look);
  parts.pelvis = model.rig[QuadrupedRig::Pelvis];
  engine::GaitSpeeds speeds;
  speeds.walkSpeed = spec.walkSpeed;
  speeds.runSpeed = spec.runSpeed;
  const engine::QuadrupedClips clips(model.proportions, speeds);

  auto& body = root.AddComponent<engine::PhysicsBody>();
  body.mass = kLionMass;
  body.drag = kLionDrag;
  body.freezeRotation = true;
  root.AddComponent<engine::CapsuleCollider>(0.55f * s, 1.5f * s, Vec3(0.0f, 0.75f, 0.1f) * s);
  auto& feet =
      root.AddComponent<engine::BoxCollider>(Vec3(0.9f, 0.6f, 1.8f) * s, Vec3(0.0f, 0.15f, 0.1f) * s);
  feet.isTrigger = true;
  feet.layer = LionLayers::kLionFeet;
  feet.mask = LionLayers::kGroundVolume;
  parts.feet = &feet;

  auto& attackSound = root.AddComponent<engine::AudioSource>();
  attackSound.SetClip(engine::ClipLibrary::Get().Find(engine::clips::kClawSwipe));
  auto& health = root.AddComponent<Brask_Health>();
  health.MaxHitPoints = spec.hitPoints;
  parts.health = &health;

  auto& machine = root.AddComponent<AnimationStateMachine>();
  // The cameras follow the pelvis and the jaw carries prey: posed every frame.
  machine.levelOfDetail = false;
  parts.body = &machine;
  auto& lion = root.AddComponent<BlendTreeController>();
  // After the body machine, whose gait sets the velocity this probes.
  auto& climber = root.AddComponent<StepClimber>();
  climber.radius = 0.55f * s;
  climber.stepHeight = 0.5f * s;
  root.AddComponent<Wader>().wadeDepth = 0.6f * s;
  auto& aim = root.AddComponent<StrikeAim>();
  aim.clawReach *= s;
  aim.fireReach *= s;
  aim.clawCentre *= s;
  aim.lungeMax *= s;
  parts.controller = &lion;
  parts.triggers = &root.AddComponent<TriggerCheck>();
  BuildBodyMachine(machine, clips, lion);

  if (Entity* wings = model.rig.wings) {
    auto& wingsMachine = wings->AddComponent<AnimationStateMachine>();
    wingsMachine.levelOfDetail = false;
    BuildWingsMachine(wingsMachine, clips);
    parts.wings = &wingsMachine;
    lion.Wings = wings;
  }

  Entity* jawBone = model.rig[QuadrupedRig::Jaw];
  Entity& jaw = scene.CreateEntity("LionJaw", jawBone ? jawBone : &root);
  jaw.transform().SetLocalPosition(Vec3(0.0f, -0.05f, 0.12f) * s);
  parts.jaw = &jaw;

  Entity* head = model.rig[QuadrupedRig::Head];
  Entity& fire = BuildEffect(scene, head ? *head : root, "FireParticle", Vec3(0.0f, 0.0f, 0.45f) * s,
                             engine::ParticlePreset::FireBreath, false);
  Entity& flying = BuildEffect(scene, root, "flyingparticles", Vec3(0.0f, 0.8f, -0.7f) * s,
                               engine::ParticlePreset::FlightSparkles, true);

  parts.clawBox =
      &BuildDamageBox(scene, root, "EnemyDamageBox", Vec3(0.0f, 0.7f, 1.7f) * s, Vec3(1.4f, 1.2f, 1.4f) * s);
  parts.fireBox = &BuildDamageBox(scene, root, "EnemyFireDamageBox", Vec3(0.0f, 0.8f, 3.8f) * s,
                                  Vec3(2.0f, 1.6f, 4.0f) * s);

  Entity& follow = scene.CreateEntity("FollowCube", &root);
  follow.SetTag("FollowCube");
  follow.transform().SetLocalPosition(Vec3(0.0f, 0.0f, -3.0f) * s);
  parts.followCube = &follow;

  BuildStatusBars(scene, root, parts);

  lion.bodyStateMachine = &machine;
  lion._BoxVolume = &feet;
  lion.flyingparticles = &flying;
  lion.horizontalSpeed = spec.flightSpeed;
  lion.VerticalSpeed = spec.climbFactor;
  lion.MaxStamina = spec.maxStamina;
  lion.SReduceSpeed = spec.staminaDrain;
  lion.StaminaBar = parts.staminaBar;
  lion.EnemyDamageBox = parts.clawBox;
  lion.EnemyFireDamageBox = parts.fireBox;
  lion.FireParticle = &fire;
  lion.LionJaw = &jaw;
  lion.BraskHealthBar = parts.healthBar;
  lion.LionDamage = spec.damage;

  // The scene's bindings: death ends the level, damage refreshes the bar.
  engine::Ref<BlendTreeController> lionRef(&lion);
  health.OnDeath.AddListener([lionRef](Brask_Health&) {
    if (BlendTreeController* c = lionRef.Get()) c->OnDeath();
  });
  engine::Ref<Brask_HealthBar> barRef(parts.healthBar);
  health.OnDamageTaken.AddListener([barRef](Brask_Health& h) {
    if (Brask_HealthBar* b = barRef.Get()) b->UpdateHealthBar(h);
  });

  if (!active) root.SetActive(false);
  return parts;
}

void BindLionToHud(BlendTreeController& lion, engine::Slider* flyingSlider) {
  lion.FlyingSlider = flyingSlider;
}

}  // namespace scenes::prefabs
