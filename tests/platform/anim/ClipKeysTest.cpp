// Keyed clips against the functions they were sampled from: every quadruped clip, at
// times between and on its keys, in looping and one-shot use, alone and through blend
// trees and cross-fades of a state machine.
#include <cmath>
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"

using engine::AnimationClip;
using engine::AnimationStateMachine;
using engine::ClipSampling;
using engine::Pose;
using engine::QuadrupedClips;
using engine::QuadrupedRig;
using engine::Vec3;

namespace {

constexpr float kMaxDegrees = 0.5f;
// Offsets (the body's rise and fall) may be off by what a turn of kMaxDegrees moves the
// foot of a default leg (0.8 m) by.
constexpr float kMaxMetres = 0.007f;

// The rotation angle between two unit quaternions, from their distance (acos of the dot
// product is too coarse near 1 in single precision).
float AngleDegrees(const engine::Quat& a, const engine::Quat& b) {
  const float d = std::min(glm::length(a - b), glm::length(a + b));
  return 4.0f * std::asin(std::min(1.0f, 0.5f * d)) * engine::math::kRad2Deg;
}

struct PoseGap {
  float degrees = 0.0f;
  float metres = 0.0f;
  int bone = -1;
};

PoseGap Gap(const Pose& a, const Pose& b) {
  PoseGap g;
  for (int i = 0; i < Pose::kMaxBones; ++i) {
    const float deg = AngleDegrees(a[i].rotation, b[i].rotation);
    const float m = glm::length(a[i].offset - b[i].offset);
    if (deg > g.degrees) g.degrees = deg, g.bone = i;
    g.metres = std::max(g.metres, m);
  }
  return g;
}

std::vector<std::shared_ptr<AnimationClip>> AllClips(const QuadrupedClips& c) {
  return {c.Idle(),       c.Walk(),    c.Run(),    c.WalkBack(),    c.StepLeft(),    c.StepRight(),
          c.Fly(),        c.Glide(),   c.Jump(),   c.ClawStrike(0), c.ClawStrike(1), c.ClawStrike(2),
          c.FireBreath(), c.Eat(),     c.Drink(),  c.Roar(),        c.Hit(),         c.Die(),
          c.Sit(),        c.FleeRun(), c.Attack(), c.WingsFlap(),   c.WingsFolded()};
}

engine::QuadrupedProportions Winged() {
  engine::QuadrupedProportions p;
  p.wings = true;
  return p;
}

engine::QuadrupedProportions Small() {
  engine::QuadrupedProportions p;
  p.bodyLength = 0.5f;
  p.legLength = 0.3f;
  p.neckLength = 0.2f;
  p.tailLength = 0.3f;
  return p;
}

engine::QuadrupedProportions Tall() {
  engine::QuadrupedProportions p;
  p.bodyLength = 2.4f;
  p.legLength = 1.9f;
  p.neckLength = 1.6f;
  p.neckPitch = 65.0f;
  return p;
}

}  // namespace

TEST(ClipKeys, EveryQuadrupedClipMatchesItsFunctionBetweenKeys) {
  for (const auto& props : {engine::QuadrupedProportions{}, Winged(), Small(), Tall()}) {
    const QuadrupedClips clips(props);
    for (const auto& clip : AllClips(clips)) {
      SCOPED_TRACE(clip->name() + " leg " + std::to_string(props.legLength));
      ASSERT_NE(clip->keys(), nullptr);
      PoseGap worst;
      float worstAt = 0.0f;
      // 4001 times: between keys of every density, on them, and both ends.
      for (int i = 0; i <= 4000; ++i) {
        const float t = static_cast<float>(i) / 4000.0f;
        Pose keyed, exact;
        clip->SampleAt(t, keyed);
        clip->SampleProcedural(t, exact);
        const PoseGap g = Gap(keyed, exact);
        if (g.degrees > worst.degrees) worst.degrees = g.degrees, worst.bone = g.bone, worstAt = t;
        worst.metres = std::max(worst.metres, g.metres);
      }
      EXPECT_LT(worst.degrees, kMaxDegrees) << "bone " << worst.bone << " at t=" << worstAt;
      EXPECT_LT(worst.metres, kMaxMetres * props.legLength / 0.8f);
    }
  }
}

TEST(ClipKeys, LoopsWrapSeamlesslyAndOneShotsHoldTheirEnds) {
  const QuadrupedClips clips(Winged());
  for (const auto& clip : AllClips(clips)) {
    SCOPED_TRACE(clip->name());
    Pose a, b;
    if (clip->loop()) {
      // Later cycles play the first one again, and the end runs into the start.
      for (float t : {0.0f, 0.13f, 0.5f, 0.77f}) {
        clip->SampleAt(t, a);
        clip->SampleAt(t + 3.0f, b);
        EXPECT_LT(Gap(a, b).degrees, 1e-3f) << t;
      }
      clip->SampleAt(0.9999f, a);
      clip->SampleAt(1.0f, b);
      EXPECT_LT(Gap(a, b).degrees, kMaxDegrees);
      EXPECT_LT(Gap(a, b).metres, kMaxMetres);
    } else {
      clip->SampleAt(1.0f, a);
      clip->SampleAt(2.5f, b);
      EXPECT_EQ(Gap(a, b).degrees, 0.0f);
      clip->SampleAt(-1.0f, a);
      clip->SampleProcedural(0.0f, b);
      EXPECT_LT(Gap(a, b).degrees, kMaxDegrees);
    }
  }
}

TEST(ClipKeys, KeysFollowTheMotionAndAreShared) {
  const QuadrupedClips clips(engine::QuadrupedProportions{});
  const auto run = clips.Run();
  // The folding lower leg of a gallop needs dense keys; the slow tail far fewer; a
  // bone the clip never turns none.
  EXPECT_GE(run->keys()->rotationSegments(QuadrupedRig::LowerLegFL), 64);
  EXPECT_LE(run->keys()->rotationSegments(QuadrupedRig::TailTip), 32);
  EXPECT_EQ(run->keys()->rotationSegments(QuadrupedRig::Jaw), 0);
  EXPECT_EQ(clips.Sit()->keys()->rotationSegments(QuadrupedRig::LegBL), 1);  // held still
  // Another creature of the same build shares the keys; other proportions do not.
  EXPECT_EQ(QuadrupedClips(engine::QuadrupedProportions{}).Run()->keys(), run->keys());
  EXPECT_NE(QuadrupedClips(Small()).Run()->keys(), run->keys());
  EXPECT_EQ(QuadrupedClips(engine::QuadrupedProportions{}, {}, ClipSampling::Procedural).Run()->keys(),
            nullptr);
}

namespace {

// Two herds side by side, one playing keyed clips and one the functions, driven alike.
struct KeyedAgainstProcedural : AnimFixture {
  AnimationStateMachine* keyed = nullptr;
  AnimationStateMachine* exact = nullptr;
  std::vector<std::pair<int, bool>> events;  // (frame, keyed?) of each footfall

  void Build(void (*setup)(AnimationStateMachine&, const QuadrupedClips&)) {
    Load([&](engine::Scene& s) {
      for (const bool k : {true, false}) {
        auto& root = s.CreateEntity(k ? "Keyed" : "Exact");
        engine::QuadrupedProportions p;
        QuadrupedRig::Build(root, p);
        const QuadrupedClips clips(p, {}, k ? ClipSampling::Keyed : ClipSampling::Procedural);
        auto& m = root.AddComponent<AnimationStateMachine>();
        m.SetRig(QuadrupedRig::BodyBoneNames());
        setup(m, clips);
        m.AddEvent(m.currentState(), 0.25f,
                   [this, k] { events.emplace_back(static_cast<int>(engine::Time::frameCount()), k); });
        (k ? keyed : exact) = &m;
      }
    });
  }
  // Runs `frames` frames, the poses never further apart than the bound.
  void Compare(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      ASSERT_EQ(keyed->currentState(), exact->currentState());
      ASSERT_EQ(keyed->inTransition(), exact->inTransition());
      const PoseGap g = Gap(keyed->pose(), exact->pose());
      ASSERT_LT(g.degrees, kMaxDegrees) << "frame " << i << " bone " << g.bone;
      ASSERT_LT(g.metres, kMaxMetres) << "frame " << i;
    }
  }
  template <class F>
  void Both(F f) {
    f(*keyed);
    f(*exact);
  }
};

}  // namespace

TEST_F(KeyedAgainstProcedural, GaitBlendTreeOverTheWholePlane) {
  Build([](AnimationStateMachine& m, const QuadrupedClips& clips) {
    m.DeclareFloat("x");
    m.DeclareFloat("y");
    m.AddState("Move", clips.GaitBlendTree("x", "y"));
  });
  // Idle to walk to run, back, sideways and diagonals, each held a while.
  const float points[][2] = {{0, 0},     {0, 0.3f}, {0, 0.6f}, {0, 0.85f}, {0, 1},        {0.4f, 0.7f},
                             {-0.6f, 0}, {-1, 0},   {0.8f, 0}, {0, -0.6f}, {0.3f, -0.9f}, {0, 0}};
  for (const auto& xy : points) {
    Both([&](AnimationStateMachine& m) {
      m.SetFloat("x", xy[0]);
      m.SetFloat("y", xy[1]);
    });
    Compare(50);
  }
  // The footfalls came on the same frames.
  ASSERT_FALSE(events.empty());
  std::vector<int> k, e;
  for (const auto& [frame, isKeyed] : events) (isKeyed ? k : e).push_back(frame);
  EXPECT_EQ(k, e);
}

TEST_F(KeyedAgainstProcedural, CrossFadesBetweenStatesAndInterruptedFades) {
  Build([](AnimationStateMachine& m, const QuadrupedClips& clips) {
    m.DeclareBool("Walk");
    m.DeclareBool("Run");
    m.DeclareTrigger("Attack");
    m.DeclareTrigger("Death");
    m.AddState("Idle", clips.Idle());
    m.AddState("Walk", clips.Walk());
    m.AddState("Run", clips.Run());
    m.AddState("Attack", clips.Attack());
    m.AddState("Death", clips.Die());
    m.AddTransition("Idle", "Walk").WhenBool("Walk", true).Fade(0.2f);
    m.AddTransition("Walk", "Run").WhenBool("Run", true).Fade(0.15f);
    m.AddTransition("Run", "Idle").WhenBool("Run", false).Fade(0.2f);
    for (const char* from : {"Idle", "Walk", "Run"})
      m.AddTransition(from, "Attack").WhenTrigger("Attack").Fade(0.1f);
    m.AddTransition("Attack", "Idle").AtExitTime(0.95f).Fade(0.2f);
    m.AddAnyStateTransition("Death").WhenTrigger("Death").Fade(0.2f);
  });
  Compare(30);
  Both([](AnimationStateMachine& m) { m.SetBool("Walk", true); });
  Compare(5);
  // Run while the walk is still fading in: the fade goes on from the blended pose.
  Both([](AnimationStateMachine& m) { m.SetBool("Run", true); });
  Compare(60);
  Both([](AnimationStateMachine& m) { m.SetTrigger("Attack"); });
  Compare(80);
  Both([](AnimationStateMachine& m) {
    m.SetBool("Run", false);
    m.SetBool("Walk", false);
  });
  Compare(40);
  Both([](AnimationStateMachine& m) { m.SetTrigger("Death"); });
  Compare(120);
  EXPECT_EQ(keyed->currentState(), "Death");
}
