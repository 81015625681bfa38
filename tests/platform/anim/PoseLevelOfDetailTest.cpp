// Creatures far from the camera or out of its view are posed less often, staggered, and
// posed at once when they come into view; their states, times and events never lag.
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/PoseLevelOfDetail.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"
#include "platform/camera/Camera.h"

using engine::AnimationStateMachine;
using engine::Camera;
using engine::PoseLevelOfDetail;
using engine::QuadrupedRig;
using engine::Vec3;

namespace {

struct Lod : AnimFixture {
  engine::Entity* eye = nullptr;
  Camera* camera = nullptr;
  struct Creature {
    engine::Entity* root = nullptr;
    AnimationStateMachine* machine = nullptr;
    QuadrupedRig::Built rig;
  };
  std::vector<Creature> herd;
  std::vector<int> footfalls;  // per creature

  // A camera at the origin looking along +Z, drawn to a 16:9 screen unless `drawn` is
  // false, and a walking creature at each place.
  void Build(const std::vector<Vec3>& places, bool drawn = true) {
    footfalls.assign(places.size(), 0);
    Load([&](engine::Scene& s) {
      eye = &s.CreateEntity("Eye");
      camera = &eye->AddComponent<Camera>(55.0f);
      for (size_t i = 0; i < places.size(); ++i) {
        Creature c;
        c.root = &s.CreateEntity("Zebra" + std::to_string(i));
        c.root->transform().SetLocalPosition(places[i]);
        engine::QuadrupedProportions p;
        c.rig = QuadrupedRig::Build(*c.root, p);
        const engine::QuadrupedClips clips(p);
        c.machine = &c.root->AddComponent<AnimationStateMachine>();
        c.machine->SetRig(QuadrupedRig::BodyBoneNames());
        c.machine->DeclareBool("Run");
        c.machine->AddState("Walk", clips.Walk());
        c.machine->AddState("Run", clips.Run());
        c.machine->AddTransition("Walk", "Run").WhenBool("Run", true).Fade(0.2f);
        c.machine->AddEvent("Walk", 0.5f, [this, i] { ++footfalls[i]; });
        herd.push_back(c);
      }
    });
    Camera::SetScreenAspect(drawn ? 16.0f / 9.0f : 0.0f);
  }
  engine::Quat Leg(size_t i) const { return herd[i].rig[QuadrupedRig::LegFL]->transform().localRotation(); }
  // Whether the creature's bones hold the pose of this moment.
  bool Current(size_t i) {
    const engine::Quat before = Leg(i);
    herd[i].machine->PoseNow();
    return Leg(i) == before;
  }
};

}  // namespace

TEST_F(Lod, IntervalByDistanceAndView) {
  struct Case {
    const char* what;
    Vec3 at;
    bool drawn;
    float fieldOfView;
    int interval;
  };
  const Case cases[] = {
      {"near, in view", {0, 0, 8}, true, 55, 1},
      {"close behind the camera", {0, 0, -8}, true, 55, 1},
      {"behind the camera", {0, 0, -25}, true, 55, 4},
      {"beside the view", {40, 0, 5}, true, 55, 4},
      {"in view, farther", {0, 0, 50}, true, 55, 2},
      {"in view, far", {5, 0, 120}, true, 55, 4},
      {"just outside the view's edge: within the turning margin", {17, 0, 10}, true, 55, 1},
      {"nothing drawn: behind counts by distance", {0, 0, -25}, false, 55, 1},
      {"nothing drawn, farther", {0, 0, -50}, false, 55, 2},
      {"nothing drawn, far", {0, 0, -120}, false, 55, 4},
      {"zoomed in: far looks near", {0, 0, 60}, true, 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({c.at}, c.drawn);
    camera->SetFieldOfView(c.fieldOfView);
    Frames(2);
    EXPECT_EQ(herd[0].machine->poseInterval(), c.interval);
    herd.clear();
  }
}

TEST_F(Lod, FarCreaturesTakeTurnsSoEachFramePosesAQuarter) {
  std::vector<Vec3> places;
  for (int i = 0; i < 12; ++i) places.push_back({static_cast<float>(i) - 6.0f, 0.0f, 150.0f});
  Build(places);
  Frames(4);
  for (int frame = 0; frame < 8; ++frame) {
    std::vector<engine::Quat> before;
    for (size_t i = 0; i < herd.size(); ++i) before.push_back(Leg(i));
    Frames(1);
    int posed = 0;
    for (size_t i = 0; i < herd.size(); ++i) posed += Leg(i) != before[i] ? 1 : 0;
    EXPECT_EQ(posed, 3) << "frame " << frame;
  }
}

TEST_F(Lod, ACreatureComingIntoViewIsPosedThatFrame) {
  Build({{0, 0, -25}});
  Frames(10);
  ASSERT_EQ(herd[0].machine->poseInterval(), 4);
  // Turn round: from the very next frame on, the bones hold the pose of the moment.
  eye->transform().SetLocalRotation(engine::math::AngleAxis(180.0f, engine::math::Up()));
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    EXPECT_EQ(herd[0].machine->poseInterval(), 1);
    EXPECT_TRUE(Current(0)) << "frame " << i;
  }
}

TEST_F(Lod, StatesTimesAndEventsKeepPaceAndPoseNowCatchesUp) {
  // One creature far behind the camera, one beside it posed every frame, driven alike.
  Build({{0, 0, -150}, {2, 0, 5}});
  herd[1].machine->levelOfDetail = false;
  bool behindSeen = false;
  for (int frame = 0; frame < 150; ++frame) {
    if (frame == 70) {
      for (auto& c : herd) c.machine->SetBool("Run", true);
    }
    Frames(1);
    const AnimationStateMachine& far = *herd[0].machine;
    const AnimationStateMachine& near = *herd[1].machine;
    ASSERT_EQ(far.currentState(), near.currentState()) << frame;
    ASSERT_EQ(far.inTransition(), near.inTransition()) << frame;
    ASSERT_FLOAT_EQ(far.normalizedTime(), near.normalizedTime()) << frame;
    ASSERT_EQ(footfalls[0], footfalls[1]) << frame;
    const bool current = Current(0);
    behindSeen = behindSeen || !current;
    // Posed (now or by PoseNow just above), it holds the same pose as the other.
    for (int b = 0; b < QuadrupedRig::WingL; ++b) {
      ASSERT_EQ(far.pose()[b].rotation, near.pose()[b].rotation) << frame << " bone " << b;
    }
  }
  EXPECT_GT(footfalls[0], 0);
  EXPECT_TRUE(behindSeen) << "the far creature was posed every frame";
  EXPECT_EQ(herd[1].machine->poseInterval(), 1);
}
