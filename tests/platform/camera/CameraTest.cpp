/*
 * Runs camera rigs inside a loaded engine scene and checks where the main camera ends up. The
 * fixture's scene builder makes a camera with a brain, a target and two rigs, one of them
 * inactive. A test then changes targets, rigs or priorities through the pointers in w, steps
 * frames of fixed length, and reads back the brain's state and the camera's transform. Rig
 * movement and blends show up after a frame has run, not at the moment of the change. The last two
 * tests do without the fixture and check the matrices and the damping formula directly.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraMath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Borrowed pointers into the loaded scene: each is dead once its entity is destroyed or the scene
// is torn down.
struct World {
  Entity* main = nullptr;
  Entity* lion = nullptr;
  Entity* ground = nullptr;  // rig
  Entity* fly = nullptr;     // rig
};

class CameraTest : public ::testing::Test {
 protected:
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  void SetUp() override {
    auto& rt = Runtime::Get();
    rt.SetDeterministic(true);
    // The builder captures this and fills w, so the pointers stay null until LoadSceneImmediately
    // below has run it. With the lion unrotated at (10, 0, 5), the ground offset puts its rig at
    // (10, 2, -1) and the fly offset puts the other at (10, 8, -7).
    rt.scenes().Register(0, {"cams", nullptr, [this](Scene& s, const std::shared_ptr<void>&) {
                               w.main = &s.CreateEntity("Main Camera");
                               w.main->SetTag("MainCamera");
                               w.main->AddComponent<Camera>();
                               w.main->AddComponent<CameraBrain>();
                               w.lion = &s.CreateEntity("Lion");
                               w.lion->transform().SetPosition({10, 0, 5});
                               w.ground = &s.CreateEntity("GroundCam");
                               auto& g = w.ground->AddComponent<VirtualCamera>();
                               g.Follow = w.lion;
                               g.LookAt = w.lion;
                               g.followOffset = {0, 2, -6};
                               g.lookAtOffset = {0, 0, 0};
                               w.fly = &s.CreateEntity("FlyCam");
                               auto& f = w.fly->AddComponent<VirtualCamera>();
                               f.Follow = w.lion;
                               f.LookAt = w.lion;
                               f.followOffset = {0, 8, -12};
                               f.lookAtOffset = {0, 0, 0};
                               f.fieldOfView = 70.0f;
                               // Leaves the ground rig as the one live rig, so that a test decides
                               // when the second joins in.
                               w.fly->SetActive(false);
                             }});
    rt.scenes().LoadSceneImmediately(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFrame(kFrame);
  }
  // The tolerance holds for each axis by itself, not for the distance between the points.
  static void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
  }
  World w;
};

TEST_F(CameraTest, FirstRigIsTakenAtOnceWithOffsetInTargetSpace) {
  // A quarter turn about up carries +Z onto +X, so the offset (0, 2, -6) becomes (-6, 2, 0) and
  // the camera lands at (4, 2, 5).
  w.lion->transform().SetRotation(math::AngleAxis(90.0f, math::Up()));  // facing +X
  Frames(1);
  // Behind a lion that faces +X is at -X.
  ExpectNear(w.main->transform().position(), {10 - 6, 2, 5});
  const Vec3 toLion = glm::normalize(w.lion->transform().position() - w.main->transform().position());
  ExpectNear(w.main->transform().forward(), toLion);
}

TEST_F(CameraTest, OffsetIgnoresTargetPitchAndRoll) {
  // Pitch 30 and roll 20 with no yaw: the offset follows yaw alone, so the rig stays level behind
  // the lion at (10, 2, -1).
  w.lion->transform().SetRotation(math::FromEuler({30.0f, 0.0f, 20.0f}));
  Frames(1);
  ExpectNear(w.main->transform().position(), {10, 2, 5 - 6});
}

TEST_F(CameraTest, DampingClosesMostOfTheGapInDampingTime) {
  Frames(1);
  auto* rig = w.ground->GetComponent<VirtualCamera>();
  // Set after the first frame, so the rig already stands at its goal, (10, 2, -1), when the lion
  // jumps. The new goal is (10, 2, 19), 20 m away, and after 0.5 s between 0.4 m and 1.6 m of that
  // must be left.
  rig->positionDamping = 0.5f;
  const Vec3 start = w.ground->transform().position();
  w.lion->transform().SetPosition({10, 0, 25});  // 20 m jump forward
  Frames(30);                                    // 0.5 s
  const float left = glm::length(Vec3(10, 2, 19) - w.ground->transform().position());
  const float total = glm::length(Vec3(10, 2, 19) - start);
  EXPECT_LT(left, 0.08f * total);
  EXPECT_GT(left, 0.02f * total);  // smoothed, not snapped
}

TEST_F(CameraTest, SwitchingRigsBlendsOverHalfASecond) {
  Frames(2);
  const Vec3 groundPos = w.main->transform().position();
  // Both switches happen before the next frame, so the brain goes straight from one live rig to
  // the other.
  w.ground->SetActive(false);
  w.fly->SetActive(true);
  Frames(1);
  auto* brain = w.main->GetComponent<CameraBrain>();
  EXPECT_TRUE(brain->blending());
  EXPECT_EQ(brain->activeCamera(), w.fly->GetComponent<VirtualCamera>());
  // The rigs are 6 m apart in both y and z. Even motion over half a second would already be 0.2 m
  // along after one frame, so this bound asks for a gentler start.
  ExpectNear(w.main->transform().position(), groundPos, 0.05f);  // starts where it was
  Frames(14);                                                    // ~0.25 s: half way
  const Vec3 mid = w.main->transform().position();
  EXPECT_GT(glm::length(mid - groundPos), 1.0f);
  EXPECT_GT(glm::length(mid - w.fly->transform().position()), 1.0f);
  // That makes 35 frames since the switch, about 0.58 s, which is past the end of the blend.
  Frames(20);
  EXPECT_FALSE(brain->blending());
  ExpectNear(w.main->transform().position(), w.fly->transform().position());
  EXPECT_NEAR(w.main->GetComponent<Camera>()->fieldOfView(), 70.0f, 1e-3f);
}

TEST_F(CameraTest, HighestPriorityRigWins) {
  w.fly->SetActive(true);
  w.fly->GetComponent<VirtualCamera>()->priority = 5;  // below the ground rig's 10
  // Forty frames outlast a half-second blend, so the camera has settled before each check.
  Frames(40);
  EXPECT_EQ(w.main->GetComponent<CameraBrain>()->activeCamera(), w.ground->GetComponent<VirtualCamera>());
  w.fly->GetComponent<VirtualCamera>()->priority = 20;
  Frames(40);
  EXPECT_EQ(w.main->GetComponent<CameraBrain>()->activeCamera(), w.fly->GetComponent<VirtualCamera>());
  ExpectNear(w.main->transform().position(), w.fly->transform().position());
}

TEST_F(CameraTest, WithoutALiveRigGameCodeDrivesTheCamera) {
  Frames(2);
  w.ground->SetActive(false);
  // Written after the last rig went inactive; a brain that still wrote the transform would
  // overwrite it within the next five frames.
  w.main->transform().SetPosition({1, 2, 3});
  Frames(5);
  ExpectNear(w.main->transform().position(), {1, 2, 3});
  EXPECT_EQ(w.main->GetComponent<CameraBrain>()->activeCamera(), nullptr);
}

TEST_F(CameraTest, DestroyedFollowTargetLeavesRigInPlace) {
  Frames(2);
  const Vec3 before = w.main->transform().position();
  // From here w.lion dangles, while the rig's Follow and LookAt were never cleared by the test.
  DestroyImmediate(*w.lion);
  Frames(3);
  ExpectNear(w.main->transform().position(), before);
}

TEST_F(CameraTest, MainIsTaggedCameraAndCurrentIsHighestDepth) {
  Frames(1);
  EXPECT_EQ(Camera::main(), w.main->GetComponent<Camera>());
  EXPECT_EQ(Camera::current(), w.main->GetComponent<Camera>());
  Entity& show = w.main->scene().CreateEntity("Showcase");
  show.AddComponent<Camera>(40.0f, 5);
  Frames(1);
  EXPECT_EQ(Camera::current(), show.GetComponent<Camera>());
  EXPECT_EQ(Camera::main(), w.main->GetComponent<Camera>());
  // No frame runs before the next check, so current() has to notice the deactivation at once.
  show.SetActive(false);
  EXPECT_EQ(Camera::current(), w.main->GetComponent<Camera>());
}

TEST(CameraMatrices, ViewLooksAlongForwardWithRightOnTheRight) {
  // There is no fixture here to supply a fresh engine, so the test clears the shared runtime
  // before using scene index 0 and again at the end. cam is dead after that last reset.
  Runtime::Reset();
  auto& rt = Runtime::Get();
  Camera* cam = nullptr;
  rt.scenes().Register(0, {"m", nullptr, [&](Scene& s, const std::shared_ptr<void>&) {
                             Entity& e = s.CreateEntity("C");
                             cam = &e.AddComponent<Camera>();
                             e.transform().SetPosition({0, 1, 0});
                             e.transform().SetRotation(math::AngleAxis(90.0f, math::Up()));  // faces +X
                           }});
  rt.scenes().LoadSceneImmediately(0);
  const Mat4 vp = cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix();
  // Projects a world point and divides by w, giving coordinates that run from -1 to 1 across the
  // view.
  auto ndc = [&](Vec3 p) {
    Vec4 c = vp * Vec4(p, 1.0f);
    return Vec3(c) / c.w;
  };
  EXPECT_NEAR(ndc({10, 1, 0}).x, 0.0f, 1e-4f);  // straight ahead: centre
  EXPECT_GT(ndc({10, 1, -2}).x, 0.05f);         // the camera's right is -Z when facing +X
  EXPECT_GT(ndc({10, 3, 0}).y, 0.05f);          // up is up
  EXPECT_LT(ndc({10, 1, 0}).z, 1.0f);           // in front, inside the far plane
  EXPECT_GT(ndc({10, 1, 0}).z, -1.0f);
  Runtime::Reset();
}

TEST(CameraMathTest, DampFractionIsFrameRateIndependent) {
  const float d = 0.3f;
  float left60 = 1.0f, left30 = 1.0f;
  // Each step multiplies the gap that is left, so both loops cover one second and must leave the
  // same share. That holds if two short steps shrink the gap exactly as much as one step of twice
  // the length.
  for (int i = 0; i < 60; ++i) left60 *= 1.0f - cameramath::DampFraction(d, 1.0f / 60.0f);
  for (int i = 0; i < 30; ++i) left30 *= 1.0f - cameramath::DampFraction(d, 1.0f / 30.0f);
  EXPECT_NEAR(left60, left30, 1e-4f);
  // The limits are exact: no damping closes the whole gap in one step, and a step of no time
  // closes none of it.
  EXPECT_EQ(cameramath::DampFraction(0.0f, 0.016f), 1.0f);
  EXPECT_EQ(cameramath::DampFraction(0.3f, 0.0f), 0.0f);
}

}  // namespace
