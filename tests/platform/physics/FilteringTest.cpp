// Which colliders meet: a creature's own parts never meet each other, layers and masks
// decide the rest, triggers skip the ground, and a compound body reports the part
// that touched.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using engine::Entity;
using engine::PhysicsBody;
using engine::Vec3;

namespace {

// Each row pairs a scene script with the exact callback log it must leave. The script builds
// entities on the running fixture and steps the world itself, so a row can change a mask or a
// parent between steps. The test then compares the whole log, so order matters, and an empty list
// means that no recorder heard anything.
struct FilterCase {
  const char* name;
  std::function<void(PhysicsFixture&)> build;  // builds, steps, may act and step again
  std::vector<std::string> expect;
};

// A creature: kinematic body and capsule on the root, a trigger claw box on a child
// that reaches into its own capsule.
Entity& Creature(PhysicsFixture& f, const std::string& name, const Vec3& at, const std::string& tag) {
  Entity& e = f.Make(name, at, tag);
  e.AddComponent<PhysicsBody>().isKinematic = true;
  // The capsule stands on the entity's origin: 2 m tall and centred 1 m up, it covers heights 0 to
  // 2 and reaches 0.5 m out from the axis.
  e.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
  e.AddComponent<ContactRecorder>();
  Entity& claw = f.Make(name + "Claw", Vec3(0, 1, 0.6f), "Untagged", &e);
  // The box is 1 m deep and centred at z = 0.6, so it spans z 0.1 to 1.1 and overlaps the root
  // capsule up to z = 0.5. Silence between the two therefore comes from filtering, not from
  // distance.
  claw.AddComponent<engine::BoxCollider>(Vec3(0.6f, 0.6f, 1.0f)).isTrigger = true;
  // With recorders on both claw and root, one claw touch logs two lines: the claw's own, then the
  // one passed to the body's entity.
  claw.AddComponent<ContactRecorder>();
  return e;
}

const FilterCase kCases[] = {
    {"OwnDamageBoxNeverMeetsOwnBody",
     [](PhysicsFixture& f) {
       Creature(f, "Lion", Vec3(0), "Player");
       f.Steps(3);
     },
     {}},
    {"DamageBoxMeetsAnotherCreature",
     [](PhysicsFixture& f) {
       Creature(f, "Lion", Vec3(0), "Player");
       // The deer's capsule covers z 1.0 to 1.8, so the claw, ending at 1.1, reaches 0.1 m into it
       // while the lion's capsule stops 0.5 m short.
       Entity& deer = f.Make("Deer", Vec3(0, 0, 1.4f), "Enemy");
       deer.AddComponent<PhysicsBody>().isKinematic = true;
       deer.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
       deer.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {"LionClaw enter Deer/Enemy", "Lion enter Deer/Enemy", "Deer enter LionClaw/Untagged"}},
    {"BodyInsideACreatureBelongsToIt",
     [](PhysicsFixture& f) {
       Entity& lion = Creature(f, "Lion", Vec3(0), "Player");
       Entity& wings = f.Make("Wings", Vec3(0, 1, 0), "Untagged", &lion);
       // Even with a body of its own, the child counts as part of the lion: its sphere overlaps
       // both the capsule and the claw, yet nothing is logged.
       wings.AddComponent<PhysicsBody>().isKinematic = true;
       wings.AddComponent<engine::SphereCollider>(0.8f).isTrigger = true;
       wings.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {}},
    {"MaskLeavingOutTheVolumeLayerMeetsNothing",
     [](PhysicsFixture& f) {
       Entity& v = f.Make("Water", Vec3(0), "Water");
       v.AddComponent<engine::TriggerVolume>(Vec3(2)).layer = 1u << 3;
       Entity& lion = f.Make("Lion", Vec3(0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       // Refusal by one side is enough: the volume's mask is left at its default, and only the
       // lion's mask drops bit 3.
       lion.AddComponent<engine::CapsuleCollider>().mask = ~(1u << 3);
       lion.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {}},
    {"VolumeMaskLeavingOutTheMoverMeetsNothing",
     [](PhysicsFixture& f) {
       Entity& v = f.Make("Water", Vec3(0), "Water");
       // The mirror of the case above: here the volume refuses bit 4, and the lion's own mask is
       // untouched.
       v.AddComponent<engine::TriggerVolume>(Vec3(2)).mask = ~(1u << 4);
       Entity& lion = f.Make("Lion", Vec3(0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       lion.AddComponent<engine::CapsuleCollider>().layer = 1u << 4;
       lion.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {}},
    {"MatchingLayersMeet",
     [](PhysicsFixture& f) {
       Entity& v = f.Make("Water", Vec3(0), "Water");
       auto& vol = v.AddComponent<engine::TriggerVolume>(Vec3(2));
       // Each side's layer bit is in the other's mask, 3 one way and 4 the other. The volume has
       // no recorder, so only the lion's line appears.
       vol.layer = 1u << 3;
       vol.mask = 1u << 4;
       Entity& lion = f.Make("Lion", Vec3(0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       auto& cap = lion.AddComponent<engine::CapsuleCollider>();
       cap.layer = 1u << 4;
       cap.mask = 1u << 3;
       lion.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {"Lion enter Water/Water"}},
    {"LayerChangeTakesEffectOnTheNextStep",
     [](PhysicsFixture& f) {
       Entity& v = f.Make("Water", Vec3(0), "Water");
       auto& vol = v.AddComponent<engine::TriggerVolume>(Vec3(2));
       vol.layer = 1u << 3;
       Entity& lion = f.Make("Lion", Vec3(0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       lion.AddComponent<engine::CapsuleCollider>().mask = ~(1u << 3);
       lion.AddComponent<ContactRecorder>();
       f.Steps(2);
       // Nothing moves between the two runs of steps, so the enter can only come from the filter
       // being applied again to a pair refused earlier.
       lion.GetComponent<engine::CapsuleCollider>()->mask = engine::PhysicsLayers::kAll;
       f.Steps(2);
     },
     {"Lion enter Water/Water"}},
    {"TriggersSkipTheGround",
     [](PhysicsFixture& f) {
       f.MakeGround(PhysicsFixture::Ground(20, 0.0f, 0.0f, Vec3(-10, 0, -10)));
       Entity& lion = f.Make("Lion", Vec3(0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       // The 1 m box is centred on the flat ground at height 0, so it straddles the surface from
       // -0.5 to 0.5 and would touch if the pair were allowed.
       lion.AddComponent<engine::BoxCollider>(Vec3(1)).isTrigger = true;
       lion.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {}},
    {"GroundThatAsksForTriggersMeetsThem",
     [](PhysicsFixture& f) {
       // Same scene as the previous case apart from this flag, which makes the ground accept
       // trigger colliders.
       f.MakeGround(PhysicsFixture::Ground(20, 0.0f, 0.0f, Vec3(-10, 0, -10)))
           .GetComponent<engine::HeightfieldCollider>()
           ->meetsTriggers = true;
       Entity& lion = f.Make("Lion", Vec3(0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       lion.AddComponent<engine::BoxCollider>(Vec3(1)).isTrigger = true;
       lion.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {"Lion enter Terrain/Ground"}},
    {"CompoundReportsThePartThatTouched",
     [](PhysicsFixture& f) {
       // The volume spans z 2 to 3 and heights 2.5 to 3.5. The head's sphere reaches z = 2.4 and
       // so overlaps it, while the root capsule ends at height 2. Water must therefore be told of
       // Head, not Lion, though Lion hears of the touch as well.
       Entity& v = f.Make("Water", Vec3(0, 3, 2.5f), "Water");
       v.AddComponent<engine::TriggerVolume>(Vec3(1));
       v.AddComponent<ContactRecorder>();
       Entity& lion = f.Make("Lion", Vec3(0, 0, 0), "Player");
       lion.AddComponent<PhysicsBody>().isKinematic = true;
       lion.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
       lion.AddComponent<ContactRecorder>();
       Entity& head = f.Make("Head", Vec3(0, 3, 2), "Untagged", &lion);
       head.AddComponent<engine::SphereCollider>(0.4f);
       head.AddComponent<ContactRecorder>();
       f.Steps(3);
     },
     {"Water enter Head/Untagged", "Head enter Water/Water", "Lion enter Water/Water"}},
    {"ReparentedIntoACreatureStopsMeetingIt",
     [](PhysicsFixture& f) {
       Entity& lion = Creature(f, "Lion", Vec3(0), "Player");
       // The rabbit sits inside the claw box and also cuts into the lion's capsule, from z = 0.4
       // against 0.5. Both bodies are kinematic, so that solid pair reports nothing and only the
       // claw's trigger is logged.
       Entity& rabbit = f.Make("Rabbit", Vec3(0, 0.8f, 0.6f), "Rabbit");
       rabbit.AddComponent<PhysicsBody>().isKinematic = true;
       rabbit.AddComponent<engine::SphereCollider>(0.2f);
       f.Steps(2);
       // Under the claw the rabbit becomes one of the lion's parts despite keeping its own body,
       // so the running overlap has to end with exits to both claw and root.
       rabbit.SetParent(lion.Find("LionClaw"));
       f.Steps(2);
     },
     {"LionClaw enter Rabbit/Rabbit", "Lion enter Rabbit/Rabbit", "LionClaw exit Rabbit/Rabbit",
      "Lion exit Rabbit/Rabbit"}},
};

class Filtering : public PhysicsFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(Filtering, OnlyTheRightCollidersMeet) {
  GetParam().build(*this);
  EXPECT_EQ(ContactLog(), GetParam().expect);
}

// The row's name becomes the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Filtering, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
