/*
 * Builds an animal or a companion by adding components to one root entity and wiring them to each
 * other by pointer. The model comes first, because its proportions size the capsule, the agent,
 * the strike box, the food volume and the height of the label. Each builder returns a struct of
 * plain pointers into the scene, which owns nothing. At run time the state machine follows the
 * parameters declared on it, while damage and death travel from the health to the health bar and
 * the AI through listeners. Those listeners hold an engine::Ref and test it before use.
 */
#include "scenes/prefabs/AnimalPrefab.h"

#include <algorithm>

#include "game/animals/Brask_Bullet.h"
#include "game/animals/Brask_Health.h"
#include "game/animals/Brask_HealthBar.h"
#include "game/animals/EnemyAI.h"
#include "game/animals/LionesFollow.h"
#include "game/animals/OverheadLabel.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/models/LionModel.h"

namespace scenes::prefabs {

namespace {

using engine::AnimationStateMachine;
using engine::Entity;
using engine::QuadrupedProportions;
using engine::Vec3;

// Both values are local, so they count from the parent's frame when the root has one.
void Place(Entity& root, const Vec3& position, float yawDegrees) {
  root.transform().SetLocalPosition(position);
  root.transform().SetLocalRotation(engine::math::AngleAxis(yawDegrees, engine::math::Up()));
}

// Moved by its navigation agent, never pushed: the lion bumps into it, the lion's
// damage boxes meet it, and it meets the trigger volumes of the world.
void AddBody(Entity& root, const QuadrupedProportions& p) {
  auto& body = root.AddComponent<engine::PhysicsBody>();
  body.isKinematic = true;
  body.useGravity = false;
  body.freezeRotation = true;
  // The longer of length and width sets the radius, and the height is never less than twice that,
  // as a capsule needs. With length 1.2, width 0.5, legs 0.7 and body height 0.5, the radius is
  // 0.504 and the height 1.2. Centring at half the height puts the capsule's bottom at the root's
  // origin, the point on the ground.
  const float radius = std::max(0.15f, 0.42f * std::max(p.bodyLength, p.bodyWidth));
  const float height = std::max(2.0f * radius, p.legLength + p.bodyHeight);
  root.AddComponent<engine::CapsuleCollider>(radius, height, Vec3(0.0f, 0.5f * height, 0.0f));
}

engine::NavigationAgent& AddAgent(Entity& root, const QuadrupedProportions& p, float speed) {
  auto& agent = root.AddComponent<engine::NavigationAgent>();
  agent.speed = speed;
  // The clamp keeps very small and very large species within workable limits: a body length of 0.3
  // gives 0.135, raised to 0.2, and a length of 3 gives 1.35, cut to 1.2.
  agent.radius = std::clamp(0.45f * p.bodyLength, 0.2f, 1.2f);
  agent.height = std::max(0.5f, p.legLength + p.bodyHeight);
  agent.acceleration = 12.0f;
  agent.angularSpeed = 300.0f;
  agent.stoppingDistance = 0.3f;
  agent.avoidanceQuality = 1;
  return agent;
}

// Only prepares the source; nothing here starts the call. A spatial blend of 1 makes it fully
// positional.
void AddCall(Entity& root, const std::string& clip, float pitch) {
  auto& call = root.AddComponent<engine::AudioSource>();
  call.SetClip(engine::ClipLibrary::Get().Find(clip));
  call.SetPitch(pitch);
  call.SetSpatialBlend(1.0f);
  call.SetDistanceRange(4.0f, 60.0f);
}

// Parameters are declared before the transitions that name them. Walk and Run are levels that hold
// until changed, while Idle, Attack and Death are one-time requests.
void BuildAnimalMachine(AnimationStateMachine& m, const engine::QuadrupedClips& clips, bool wild) {
  m.SetRig(engine::QuadrupedRig::BodyBoneNames());
  m.applyRootMotion = false;  // the navigation agent carries the animal
  DeclareAnimalParameters(m);
  m.AddState("Idle", clips.Idle());
  m.AddState("Walk", clips.Walk());
  // Wild animals and prey differ only in this clip; the state keeps one name, so the transitions
  // serve both.
  m.AddState("Run", wild ? clips.Run() : clips.FleeRun());
  m.AddState("Attack", clips.Attack());
  m.AddState("Death", clips.Die());
  m.SetDefaultState("Idle");

  m.AddTransition("Idle", "Run").WhenBool("Run", true).Fade(0.15f);
  // Requiring Run to be false keeps this from competing with the transition above when both bools
  // are set: from Idle, Run wins.
  m.AddTransition("Idle", "Walk").WhenBool("Walk", true).WhenBool("Run", false).Fade(0.2f);
  m.AddTransition("Walk", "Run").WhenBool("Run", true).Fade(0.15f);
  m.AddTransition("Walk", "Idle").WhenBool("Walk", false).Fade(0.2f);
  m.AddTransition("Walk", "Idle").WhenTrigger("Idle").Fade(0.2f);
  // With Run false, the value of Walk picks exactly one of these two ways out, so the animal slows
  // to a walk or stops.
  m.AddTransition("Run", "Walk").WhenBool("Run", false).WhenBool("Walk", true).Fade(0.2f);
  m.AddTransition("Run", "Idle").WhenBool("Run", false).WhenBool("Walk", false).Fade(0.2f);
  m.AddTransition("Run", "Idle").WhenTrigger("Idle").Fade(0.2f);
  for (const char* from : {"Idle", "Walk", "Run"})
    m.AddTransition(from, "Attack").WhenTrigger("Attack").Fade(0.1f);
  // A strike plays nearly to its end and returns to Idle even in mid-chase; the bools, if still
  // set, then lead on to Walk or Run.
  m.AddTransition("Attack", "Idle").AtExitTime(0.95f).Fade(0.2f);
  // No transition leads out of Death by name, so a dead animal stays in it.
  m.AddAnyStateTransition("Death").WhenTrigger("Death").Fade(0.2f);
}

// The strike box in front of the head: a trigger with a body of its own (so its
// contacts reach only its Brask_Bullet), tagged "Enemy" so it never harms the herd.
// Named after the EnemyAI field that holds it.
Entity& BuildStrikeBox(engine::Scene& scene, Entity& root, const QuadrupedProportions& p, float size) {
  Entity& box = scene.CreateEntity("attackTrigger", &root);
  box.SetTag("Enemy");
  // The offset runs from the middle of the body past its front end. With legs 0.8, length 1.2 and
  // size 1, the box sits 0.64 up and 1.2 ahead.
  box.transform().SetLocalPosition(Vec3(0.0f, 0.8f * p.legLength, 0.5f * p.bodyLength + 0.6f * size));
  auto& body = box.AddComponent<engine::PhysicsBody>();
  body.isKinematic = true;
  body.useGravity = false;
  // Below size 0.7 the box stops shrinking, so small attackers keep a usable reach: size 0.5 still
  // gives 0.98 by 0.98 by 1.26.
  auto& collider = box.AddComponent<engine::BoxCollider>(Vec3(1.4f, 1.4f, 1.8f) * std::max(size, 0.7f));
  collider.isTrigger = true;
  box.AddComponent<Brask_Bullet>();
  box.SetActive(false);
  return box;
}

// The feeding volume around the carcass, switched on by the health at death.
Entity& BuildFoodVolume(engine::Scene& scene, Entity& root, const QuadrupedProportions& p) {
  Entity& food = scene.CreateEntity("Food", &root);
  food.SetTag("Food");
  // Two units beyond the longer side of the body: a length of 1.2 and a width of 0.5 give 3.2.
  const float reach = std::max(p.bodyLength, p.bodyWidth) + 2.0f;
  food.AddComponent<engine::TriggerVolume>(Vec3(reach, 2.0f, reach), Vec3(0.0f, 0.5f, 0.0f));
  food.SetActive(false);
  return food;
}

// The name and the health bar over the animal's head.
void BuildLabel(engine::Scene& scene, Entity& root, const QuadrupedProportions& p, const std::string& name,
                Brask_Health& health, AnimalParts& parts) {
  Entity& anchor = scene.CreateEntity("LabelAnchor", &root);
  // Measured from the feet: legs, body, part of the neck and a small gap. Legs 0.7, body 0.5 and
  // neck 0.5 put the anchor at 1.65.
  anchor.transform().SetLocalPosition(
      Vec3(0.0f, p.legLength + p.bodyHeight + 0.6f * p.neckLength + 0.15f, 0.0f));

  engine::UiBuilder ui(scene);
  engine::Canvas& canvas = ui.AddCanvas("NameCanvas", 1, &root);
  using engine::UiAnchor;
  using engine::UiLayout;
  engine::RectTransform& group =
      ui.AddGroup(canvas.entity(), "NameTag", UiLayout::At(UiAnchor::TopLeft, {0, 0}, {140, 40}));
  engine::Text& label = ui.AddText(group.entity(), "EnemyNameText", UiLayout::TopStrip(24), name, 18.0f,
                                   engine::TextAlign::MiddleCenter, engine::Color::White());
  label.SetShadow(true);
  engine::RectTransform& barNode = ui.AddGroup(group.entity(), "HealthBar", UiLayout::BottomStrip(10, 2));
  engine::Image& panel = ui.AddPanel(barNode.entity(), "HealthBarPanel", UiLayout::Stretch(),
                                     engine::Color::Hex(0x00000090), "");
  engine::Image& fill = ui.AddFillImage(panel.entity(), "HealthBarFill", UiLayout::Stretch(1, 1, 1, 1),
                                        "white", engine::Color::Hex(0xD8382EFF),
                                        engine::FillMethod::Horizontal, engine::FillOrigin::Left);
  // The bar component sits on the panel's parent, so hiding the panel below leaves the component's
  // own entity active and able to show it again.
  auto& bar = barNode.entity().AddComponent<Brask_HealthBar>();
  bar.panel = &panel.entity();
  bar.healthBar = &fill;
  panel.entity().SetActive(false);  // shown from the first blow on

  auto& follow = canvas.entity().AddComponent<OverheadLabel>();
  follow.anchor = &anchor;
  follow.group = &group.entity();

  // The listener is stored in the health, apart from the bar's entity, so it holds a Ref and does
  // nothing once the bar is gone.
  engine::Ref<Brask_HealthBar> barRef(&bar);
  health.OnDamageTaken.AddListener([barRef](Brask_Health& h) {
    if (Brask_HealthBar* b = barRef.Get()) b->UpdateHealthBar(h);
  });
  parts.healthBar = &bar;
  label.SetFit(true);  // the species' name comes from its data file
  parts.label = &label;
}

// The choice rests on `wild`, not on the tag: a goat tagged "Enemy" that is not wild is still
// marked as prey.
engine::MarkerKind MarkerFor(const AnimalSpec& spec) {
  return spec.wild ? engine::MarkerKind::Enemy : engine::MarkerKind::Prey;
}

}  // namespace

// The spellings must match those used by the transitions in BuildAnimalMachine, which calls this
// before adding them.
void DeclareAnimalParameters(AnimationStateMachine& m) {
  m.DeclareBool("Walk");
  m.DeclareBool("Run");
  m.DeclareTrigger("Idle");
  m.DeclareTrigger("Attack");
  m.DeclareTrigger("Death");
}

// Parts that a species does not get stay null in the result, so callers must test strikeBox, food,
// label and healthBar before use.
AnimalParts BuildAnimal(engine::Scene& scene, const AnimalSpec& spec, Entity* parent, const Vec3& position,
                        float yawDegrees, const std::string& name) {
  AnimalParts parts;
  Entity& root = scene.CreateEntity(name, parent);
  root.SetTag(spec.tag);
  Place(root, position, yawDegrees);
  parts.root = &root;

  const models::CreatureModel model = models::BuildAnimalModel(root, spec.model, spec.size);
  // A reference into `model`, which therefore has to stay alive to the end of this function.
  const QuadrupedProportions& p = model.proportions;
  engine::GaitSpeeds speeds;
  speeds.walkSpeed = spec.walkSpeed;
  speeds.runSpeed = spec.runSpeed;
  // The clips take the same walk and run speeds that the agent and AI receive below, so gait and
  // travel share one source.
  const engine::QuadrupedClips clips(p, speeds);

  AddBody(root, p);
  parts.agent = &AddAgent(root, p, spec.walkSpeed);
  AddCall(root, spec.call, spec.callPitch);

  auto& health = root.AddComponent<Brask_Health>();
  // Maximum and current points are set together so that the animal starts at full health.
  health.MaxHitPoints = spec.hitPoints;
  health.HitPoints = spec.hitPoints;
  parts.health = &health;

  auto& machine = root.AddComponent<AnimationStateMachine>();
  BuildAnimalMachine(machine, clips, spec.wild);
  parts.anim = &machine;

  parts.marker = &root.AddComponent<engine::MinimapMarker>(MarkerFor(spec));

  // The AI takes pointers to the agent and the machine, so both must have been added by now.
  auto& ai = root.AddComponent<EnemyAI>();
  ai.EnemyNameString = spec.name;
  ai.FollowRange = spec.followRange;
  ai.AttackRange = spec.attackRange;
  ai.EnemyRunSpeed = spec.runSpeed;
  ai.EnemyWalkSpeed = spec.walkSpeed;
  ai.WildAnimal = spec.wild;
  ai._agent = parts.agent;
  ai._anim = &machine;
  ai.StopDistance = spec.stopDistance;
  ai.DamageRate = spec.damage;
  ai.offsetDist = spec.offsetDist;
  parts.ai = &ai;

  // This test and the tag test below are independent: a wild animal with another tag gets a strike
  // box but no label or food volume.
  if (spec.wild) {
    parts.strikeBox = &BuildStrikeBox(scene, root, p, spec.size);
    ai.attackTrigger = parts.strikeBox;
    // The effect is a child of the root, not of the strike box, so switching the box off does not
    // deactivate it too. It copies the box's position to appear in the same place.
    Entity& hit = scene.CreateEntity("HitEffect", &root);
    hit.transform().SetLocalPosition(parts.strikeBox->transform().localPosition());
    auto& fx = hit.AddComponent<engine::ParticleEffect>(engine::ParticlePreset::Hit, false);
    parts.strikeBox->GetComponent<Brask_Bullet>()->_particle = &fx;
  }
  if (spec.tag == "Enemy") {
    parts.food = &BuildFoodVolume(scene, root, p);
    health.DeathObject = parts.food;
    BuildLabel(scene, root, p, spec.name, health, parts);
    ai.EnemyNameText = parts.label;
  }

  // The scene's binding: the health's death is the animal's death.
  engine::Ref<EnemyAI> aiRef(&ai);
  // Registered outside both branches, so small prey without a label or food volume also dies
  // through its health.
  health.OnDeath.AddListener([aiRef](Brask_Health&) {
    if (EnemyAI* a = aiRef.Get()) a->Die();
  });
  return parts;
}

// Companions get no health, call, tag or EnemyAI, only what they need to stand and follow.
CompanionParts BuildCompanion(engine::Scene& scene, CompanionKind kind, Entity* parent, const Vec3& position,
                              float yawDegrees) {
  CompanionParts parts;
  const bool mate = kind == CompanionKind::Mate;
  Entity& root = scene.CreateEntity(mate ? "Mate" : "CuB", parent);
  Place(root, position, yawDegrees);
  parts.root = &root;

  models::LionLook look = mate ? models::LionessLook() : models::CubLook();
  // With no wings built, the body machine below is the only one a companion needs.
  look.wingsBuilt = false;
  const models::CreatureModel model = models::BuildLionModel(root, look);
  const QuadrupedProportions& p = model.proportions;
  engine::GaitSpeeds speeds;
  // The walking gait scales with the body, but the running gait uses the fixed follow speed, the
  // same value given to the agent.
  speeds.walkSpeed = 1.8f * look.size;
  speeds.runSpeed = LionesFollow::kFollowSpeed;
  const engine::QuadrupedClips clips(p, speeds);

  AddBody(root, p);
  parts.agent = &AddAgent(root, p, LionesFollow::kFollowSpeed);

  auto& machine = root.AddComponent<AnimationStateMachine>();
  machine.SetRig(engine::QuadrupedRig::BodyBoneNames());
  machine.DeclareBool("Run");
  machine.AddState("Idle", clips.Idle());
  machine.AddState("Run", clips.Run());
  // One bool drives both directions, so the companion either stands or runs and has no walking
  // state.
  machine.AddTransition("Idle", "Run").WhenBool("Run", true).Fade(0.2f);
  machine.AddTransition("Run", "Idle").WhenBool("Run", false).Fade(0.3f);
  parts.anim = &machine;

  root.AddComponent<engine::MinimapMarker>(mate ? engine::MarkerKind::Mate : engine::MarkerKind::Cub);

  auto& follow = root.AddComponent<LionesFollow>();
  follow.FollowRange = 60.0f;
  follow.StopDistance = 4.0f;
  follow.offsetDist = 1.0f;
  follow._agent = parts.agent;
  follow._anim = &machine;
  follow.SetEnabled(false);
  parts.follower = &follow;
  return parts;
}

}  // namespace scenes::prefabs
