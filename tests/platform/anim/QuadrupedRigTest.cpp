/*
 * Builds a winged four-legged rig, animates it with one state machine for the body and another for
 * the wings, and measures the bones' positions and rotations as the clips play. Most tests call
 * Build first and then step frames; the last one samples clips into poses directly, without a
 * scene. Positions are taken through the transforms, so rig, clips and binding are checked
 * together.
 */
#include <cmath>

#include "AnimFixture.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"

using engine::AnimationStateMachine;
using engine::QuadrupedRig;
using engine::Vec3;

namespace {

// Both machines and the bones belong to the scene loaded by Build, so the pointers are null or
// empty until it has run.
struct Rig : AnimFixture {
  engine::QuadrupedProportions props;
  engine::Entity* root = nullptr;
  AnimationStateMachine* body = nullptr;
  AnimationStateMachine* wings = nullptr;
  QuadrupedRig::Built built;

  void Build() {
    // Must precede the rig and the clips, which both take these proportions; the wing machine is
    // then placed on the wings entity of the built rig.
    props.wings = true;
    Load([&](engine::Scene& s) {
      root = &s.CreateEntity("Lion");
      built = QuadrupedRig::Build(*root, props);
      engine::QuadrupedClips clips(props);
      body = &root->AddComponent<AnimationStateMachine>();
      body->SetRig(QuadrupedRig::BodyBoneNames());
      body->DeclareBool("Death");
      body->DeclareTrigger("Sit");
      // Added first, so the body walks without any parameter being set.
      body->AddState("Walk", clips.Walk());
      body->AddState("Die", clips.Die());
      body->AddState("Sit", clips.Sit());
      body->AddAnyStateTransition("Die").WhenBool("Death", true);
      wings = &built.wings->AddComponent<AnimationStateMachine>();
      wings->SetRig(QuadrupedRig::WingBoneNames());
      wings->DeclareBool("fly");
      wings->AddState("Folded", clips.WingsFolded());
      wings->AddState("Flap", clips.WingsFlap());
      // No fade, so the wings go straight from folded to flapping.
      wings->AddTransition("Folded", "Flap").WhenBool("fly", true).Fade(0.0f);
    });
  }
  engine::Transform& T(QuadrupedRig::Bone b) { return built[b]->transform(); }
  // How far a leg's foot is ahead of its hip, in the body's frame.
  float FootAhead(QuadrupedRig::Bone upper) {
    // Relies on the enum placing each lower leg right after its upper leg, so the argument must be
    // an upper leg.
    const auto lower = static_cast<QuadrupedRig::Bone>(upper + 1);
    const Vec3 hip = T(upper).position();
    // The extent reaches from the bone's origin to its far end in the bone's own frame, which
    // makes this point the foot.
    const Vec3 foot = T(lower).TransformPoint(QuadrupedRig::Extent(lower, props));
    // World z serves as "ahead" because the tests leave the root unturned.
    return foot.z - hip.z;
  }
};

}  // namespace

TEST_F(Rig, BuildsNamedBonesWithFeetOnTheGround) {
  Build();
  for (int i = 0; i < QuadrupedRig::kBoneCount; ++i) {
    const auto b = static_cast<QuadrupedRig::Bone>(i);
    ASSERT_NE(built[b], nullptr) << QuadrupedRig::Name(b);
    EXPECT_EQ(built[b]->name(), QuadrupedRig::Name(b));
  }
  EXPECT_NE(root->Find("Pelvis"), nullptr);
  EXPECT_NE(root->Find("Pelvis/Spine/Neck/Head/Jaw"), nullptr);
  EXPECT_NE(root->Find("Pelvis/Spine/Wings/WingL"), nullptr);
  // The bones before WingL in the enum are the body's, so its index equals their number. The two
  // wings are bound by the other machine.
  EXPECT_EQ(body->boundBoneCount(), QuadrupedRig::WingL);
  EXPECT_EQ(wings->boundBoneCount(), 2);
  for (auto leg : {QuadrupedRig::LowerLegFL, QuadrupedRig::LowerLegFR, QuadrupedRig::LowerLegBL,
                   QuadrupedRig::LowerLegBR}) {
    const Vec3 foot = T(leg).TransformPoint(QuadrupedRig::Extent(leg, props));
    EXPECT_NEAR(foot.y, 0.0f, 1e-4f) << QuadrupedRig::Name(leg);
  }
  EXPECT_GT(T(QuadrupedRig::Head).position().z, T(QuadrupedRig::Pelvis).position().z + props.bodyLength);
}

TEST_F(Rig, WalkAlternatesTheLegsAndBobsTheHead) {
  Build();
  // Start beyond any real measure, so the first frame sets both ends of each range.
  float minSide = 1e9f, maxSide = -1e9f, minHead = 1e9f, maxHead = -1e9f;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    // Left and right legs of a pair are half a stride apart.
    const float side = FootAhead(QuadrupedRig::LegFL) - FootAhead(QuadrupedRig::LegFR);
    minSide = std::min(minSide, side);
    maxSide = std::max(maxSide, side);
    const float head = T(QuadrupedRig::Head).position().y;
    minHead = std::min(minHead, head);
    maxHead = std::max(maxHead, head);
  }
  // The difference must pass 0.2 on both sides of zero: each front leg leads the other at some
  // time. A pair moving together would stay near zero.
  EXPECT_LT(minSide, -0.2f);
  EXPECT_GT(maxSide, 0.2f);
  EXPECT_GT(maxHead - minHead, 0.01f);
  // The upper limit tells a gentle bob from a head that is thrown about.
  EXPECT_LT(maxHead - minHead, 0.3f);
}

TEST_F(Rig, DeathLaysTheBodyOnItsSide) {
  Build();
  Frames(5);
  body->SetBool("Death", true);
  Seconds(3.0);
  EXPECT_EQ(body->currentState(), "Die");
  const Vec3 up = T(QuadrupedRig::Pelvis).up();
  // The up vector has length one, so a vertical part below 0.1 puts it within about 6 degrees of
  // level.
  EXPECT_LT(std::abs(up.y), 0.1f) << "the back faces sideways";
  // Lying down must bring the pelvis below half a leg's length, yet not sink it through the
  // ground.
  EXPECT_LT(T(QuadrupedRig::Pelvis).position().y, props.legLength * 0.5f);
  EXPECT_GT(T(QuadrupedRig::Pelvis).position().y, 0.0f);
}

TEST_F(Rig, WingsHaveTheirOwnMachine) {
  Build();
  Frames(2);
  // A copy taken while the wings are folded, to compare with after the flapping.
  const engine::Quat folded = T(QuadrupedRig::WingL).localRotation();
  wings->SetBool("fly", true);
  float lo = 1e9f, hi = -1e9f;
  for (int f = 0; f < 30; ++f) {
    Frames(1);
    const float tipY =
        T(QuadrupedRig::WingL).TransformPoint(QuadrupedRig::Extent(QuadrupedRig::WingL, props)).y;
    lo = std::min(lo, tipY);
    hi = std::max(hi, tipY);
  }
  EXPECT_EQ(wings->currentState(), "Flap");
  EXPECT_GT(hi - lo, 0.5f) << "the wing tip beats up and down";
  EXPECT_NE(T(QuadrupedRig::WingL).localRotation(), folded);
}

TEST_F(Rig, EveryClipSamplesFinitePoses) {
  // Build is not called, so these are the default proportions and no rig exists. The wing clips
  // are sampled all the same, since a pose is filled without any entity.
  engine::QuadrupedClips clips(props);
  const std::shared_ptr<engine::AnimationClip> all[] = {
      clips.Idle(),        clips.Walk(),        clips.Run(),        clips.WalkBack(), clips.StepLeft(),
      clips.StepRight(),   clips.Fly(),         clips.Glide(),      clips.Jump(),     clips.ClawStrike(0),
      clips.ClawStrike(1), clips.ClawStrike(2), clips.FireBreath(), clips.Eat(),      clips.Drink(),
      clips.Roar(),        clips.Hit(),         clips.Die(),        clips.Sit(),      clips.FleeRun(),
      clips.Attack(),      clips.WingsFlap(),   clips.WingsFolded()};
  for (const auto& c : all) {
    SCOPED_TRACE(c->name());
    bool moved = false;
    engine::Pose first;
    c->SampleAt(0.0f, first);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      engine::Pose p;
      c->SampleAt(t, p);
      for (int b = 0; b < QuadrupedRig::kBoneCount; ++b) {
        ASSERT_TRUE(std::isfinite(p[b].rotation.w) && std::isfinite(p[b].offset.y));
        // Clips must deliver unit quaternions, because a rotation of another length would distort
        // the bone.
        EXPECT_NEAR(glm::length(p[b].rotation), 1.0f, 1e-4f);
        // The dot product is the cosine of half the angle between the rotations, so 0.9999
        // corresponds to a turn of about 1.6 degrees. One bone turning or shifting enough at one
        // sampled time is sufficient.
        moved = moved || glm::dot(p[b].rotation, first[b].rotation) < 0.9999f ||
                glm::length(p[b].offset - first[b].offset) > 1e-4f;
      }
    }
    EXPECT_TRUE(moved) << "a clip must move something";
  }
  EXPECT_EQ(clips.ClawStrike(1)->name(), "RightAttack");
}
