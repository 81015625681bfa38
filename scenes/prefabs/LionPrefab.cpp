#include "scenes/prefabs/LionPrefab.h"

#include <cmath>

#include "game/animals/Brask_Bullet.h"
#include "game/animals/Brask_Health.h"
#include "game/animals/Brask_HealthBar.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/TriggerCheck.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiBuilder.h"

namespace prefabs {

namespace {

using engine::AnimationStateMachine;
using engine::Entity;
using engine::QuadrupedRig;
using engine::Vec3;

// Heavy and damped, so the 40000 N landing push brings a lion down briskly without
// driving it through the ground, and a gust of damage barely moves it.
constexpr float kLionMass = 2000.0f;
constexpr float kLionDrag = 1.5f;

// The rotation that turns +Y onto the unit direction `to`.
engine::Quat FromUp(const Vec3& to) {
  const Vec3 up = engine::math::Up();
  const float d = glm::dot(up, to);
  if (d > 0.9999f) return engine::Quat(1, 0, 0, 0);
  if (d < -0.9999f) return engine::math::AngleAxis(180.0f, engine::math::Right());
  const Vec3 axis = glm::normalize(glm::cross(up, to));
  return engine::math::AngleAxis(std::acos(d) * engine::math::kRad2Deg, axis);
}

struct LionModel {
  QuadrupedRig::Built rig;
  engine::QuadrupedProportions proportions;
};

// A plain low-poly body hung on the rig's bones: one part per bone in the coat colour,
// a mane round the neck and feathered wings.
LionModel BuildLionBody(Entity& root, const LionSpec& spec) {
  LionModel m;
  engine::QuadrupedProportions& p = m.proportions;
  const float s = spec.size;
  p.bodyLength *= s;
  p.bodyHeight = 0.5f * s;
  p.bodyWidth = 0.48f * s;
  p.legLength *= s;
  p.legSpacing *= s;
  p.neckLength *= s;
  p.headLength *= s;
  p.tailLength *= s;
  p.wingSpan = 3.4f * s;
  p.wings = true;
  m.rig = QuadrupedRig::Build(root, p);

  using engine::MeshRenderer;
  using engine::PrimitiveShape;
  const auto part = [&](QuadrupedRig::Bone bone, PrimitiveShape shape, float thickX, float thickZ, const Vec3& colour) {
    Entity* e = m.rig[bone];
    if (!e) return;
    const Vec3 extent = QuadrupedRig::Extent(bone, p);
    const float length = glm::length(extent);
    if (length <= 0.0f) return;
    const engine::Quat along = FromUp(extent / length);
    e->AddComponent<MeshRenderer>(shape, colour, Vec3(thickX, length, thickZ), extent * 0.5f, along);
  };
  const Vec3 coat = spec.coat;
  part(QuadrupedRig::Spine, PrimitiveShape::Capsule, p.bodyWidth, p.bodyHeight, coat);
  part(QuadrupedRig::Neck, PrimitiveShape::Capsule, 0.3f * s, 0.3f * s, coat);
  part(QuadrupedRig::Head, PrimitiveShape::Box, 0.3f * s, 0.28f * s, coat);
  part(QuadrupedRig::Jaw, PrimitiveShape::Box, 0.2f * s, 0.1f * s, coat * 0.9f);
  part(QuadrupedRig::Tail, PrimitiveShape::Cylinder, 0.07f * s, 0.07f * s, coat);
  part(QuadrupedRig::TailTip, PrimitiveShape::Capsule, 0.1f * s, 0.1f * s, spec.mane);
  for (QuadrupedRig::Bone leg : {QuadrupedRig::LegFL, QuadrupedRig::LegFR, QuadrupedRig::LegBL, QuadrupedRig::LegBR}) {
    part(leg, PrimitiveShape::Capsule, 0.17f * s, 0.2f * s, coat);
  }
  for (QuadrupedRig::Bone leg :
       {QuadrupedRig::LowerLegFL, QuadrupedRig::LowerLegFR, QuadrupedRig::LowerLegBL, QuadrupedRig::LowerLegBR}) {
    part(leg, PrimitiveShape::Capsule, 0.13f * s, 0.14f * s, coat * 0.95f);
  }
  part(QuadrupedRig::WingL, PrimitiveShape::Box, 0.04f * s, 0.8f * s, spec.wings);
  part(QuadrupedRig::WingR, PrimitiveShape::Box, 0.04f * s, 0.8f * s, spec.wings);
  if (Entity* neck = m.rig[QuadrupedRig::Neck]) {
    neck->AddComponent<MeshRenderer>(PrimitiveShape::Sphere, spec.mane, Vec3(0.62f, 0.66f, 0.5f) * s,
                                     QuadrupedRig::Extent(QuadrupedRig::Neck, p) * 0.55f);
  }
  return m;
}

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

void BuildBodyMachine(AnimationStateMachine& m, const engine::QuadrupedClips& clips, BlendTreeController& lion) {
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
  for (const char* action : {"Jump", "ClawAttack", "RightAttack", "LeftAttack", "FireAttack", "Eat", "Drink"}) {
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
Entity& BuildDamageBox(engine::Scene& scene, Entity& root, const char* name, const Vec3& at, const Vec3& size) {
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

  engine::RectTransform& group = ui.AddGroup(canvas.entity(), "HealthBar",
                                             UiLayout::Inset(UiAnchor::Top, 0, 14, {320, 28}));
  engine::Image& panel = ui.AddPanel(group.entity(), "HealthBarPanel", UiLayout::Stretch(), engine::Color::Hex(0x00000090));
  engine::Image& fill = ui.AddFillImage(panel.entity(), "HealthBarFill", UiLayout::Stretch(3, 3, 3, 3), "white",
                                        engine::Color::Hex(0xD8382EFF), engine::FillMethod::Horizontal,
                                        engine::FillOrigin::Left);
  auto& bar = group.entity().AddComponent<Brask_HealthBar>();
  bar.panel = &panel.entity();
  bar.healthBar = &fill;
  panel.entity().SetActive(false);  // shown from the first update on
  parts.healthBar = &bar;

  engine::Image& back = ui.AddPanel(canvas.entity(), "StaminaBarBack", UiLayout::Inset(UiAnchor::Top, 0, 48, {320, 16}),
                                    engine::Color::Hex(0x00000090));
  engine::Image& stamina = ui.AddFillImage(back.entity(), "StaminaBar", UiLayout::Stretch(2, 2, 2, 2), "white",
                                           engine::Color::Hex(0x4FC3F7FF), engine::FillMethod::Horizontal,
                                           engine::FillOrigin::Left);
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
  const float s = spec.size;

  LionModel model = BuildLionBody(root, spec);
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
  auto& feet = root.AddComponent<engine::BoxCollider>(Vec3(0.9f, 0.6f, 1.8f) * s, Vec3(0.0f, 0.15f, 0.1f) * s);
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
  parts.body = &machine;
  auto& lion = root.AddComponent<BlendTreeController>();
  parts.controller = &lion;
  parts.triggers = &root.AddComponent<TriggerCheck>();
  BuildBodyMachine(machine, clips, lion);

  if (Entity* wings = model.rig.wings) {
    auto& wingsMachine = wings->AddComponent<AnimationStateMachine>();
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

  parts.clawBox = &BuildDamageBox(scene, root, "EnemyDamageBox", Vec3(0.0f, 0.7f, 1.7f) * s, Vec3(1.4f, 1.2f, 1.4f) * s);
  parts.fireBox =
      &BuildDamageBox(scene, root, "EnemyFireDamageBox", Vec3(0.0f, 0.8f, 3.8f) * s, Vec3(2.0f, 1.6f, 4.0f) * s);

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

void BindLionToHud(BlendTreeController& lion, engine::Slider* flyingSlider) { lion.FlyingSlider = flyingSlider; }

}  // namespace prefabs
