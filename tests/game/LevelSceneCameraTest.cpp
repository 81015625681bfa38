// The chase cameras keep out of the scenery: drawn in short of a rock behind the lion,
// never under the ground, and not pulled in by a moving body.
#include <gtest/gtest.h>

#include "game/lion/CameraClearance.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"

namespace {

using engine::Vec3;

struct CameraClearanceTest : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }

  // A lion facing +Z at the origin, its chase rig 6 m behind and 2.5 m up, and a box
  // of `size` at `at` (moving when `moving`).
  engine::VirtualCamera* Build(const Vec3& at, const Vec3& size, bool moving) {
    auto& rt = engine::Runtime::Get();
    rt.scenes().Register(0, {"test", nullptr, [=, this](engine::Scene& s, const std::shared_ptr<void>&) {
                               engine::Entity& lion = s.CreateEntity("Lion");
                               engine::Entity& box = s.CreateEntity("Box");
                               box.transform().SetPosition(at);
                               if (moving) box.AddComponent<engine::PhysicsBody>().isKinematic = true;
                               box.AddComponent<engine::BoxCollider>(size);
                               engine::Entity& cam = s.CreateEntity("VirtucalCam");
                               rig_ = &cam.AddComponent<engine::VirtualCamera>();
                               rig_->Follow = &lion;
                               rig_->followOffset = {0.0f, 2.5f, -6.0f};
                               cam.AddComponent<CameraClearance>();
                             }});
    rt.scenes().LoadSceneImmediately(0);
    for (int i = 0; i < 3; ++i) rt.RunFrame(1.0 / 60.0);
    return rig_;
  }
  engine::VirtualCamera* rig_ = nullptr;
};

TEST_F(CameraClearanceTest, ARockBehindTheLionDrawsTheCameraIn) {
  engine::VirtualCamera* rig = Build({0.0f, 0.0f, -4.0f}, {6.0f, 8.0f, 1.0f}, false);
  // The rock's face is 3.5 m back along a 6.5 m line; the camera stops 0.4 m short.
  EXPECT_LT(rig->followOffset.z, -2.0f);
  EXPECT_GT(rig->followOffset.z, -3.5f);
  EXPECT_NEAR(rig->followOffset.y / rig->followOffset.z, 2.5f / -6.0f, 1e-3f);
}

TEST_F(CameraClearanceTest, OpenGroundLeavesTheOffsetAlone) {
  engine::VirtualCamera* rig = Build({20.0f, -5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false);
  EXPECT_FLOAT_EQ(rig->followOffset.z, -6.0f);
  EXPECT_FLOAT_EQ(rig->followOffset.y, 2.5f);
}

TEST_F(CameraClearanceTest, AMovingBodyIsLookedThrough) {
  engine::VirtualCamera* rig = Build({0.0f, 0.0f, -4.0f}, {6.0f, 8.0f, 1.0f}, true);
  EXPECT_FLOAT_EQ(rig->followOffset.z, -6.0f);
}

TEST_F(CameraClearanceTest, TheCameraStaysAboveRisingGround) {
  // A bank rising to 2 m under where the camera would be, below the line of sight.
  engine::VirtualCamera* rig = Build({0.0f, 1.0f, -7.0f}, {10.0f, 2.0f, 3.0f}, false);
  EXPECT_FLOAT_EQ(rig->followOffset.z, -6.0f);
  EXPECT_NEAR(rig->followOffset.y, 2.0f + 0.7f, 1e-3f);
}

}  // namespace
