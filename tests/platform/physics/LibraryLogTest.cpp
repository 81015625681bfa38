// The physics library's warnings reach our log, with the scene they came from.
#include "PhysicsFixture.h"
#include "platform/physics/BulletLogBridge.h"
#include "platform/physics/PhysicsDebugDraw.h"

namespace {

TEST_F(PhysicsFixture, LibraryWarningsGoToTheLogWithTheirScene) {
  engine::BulletLogBridge bridge("scene 'physics'");
  bridge.reportErrorWarning("btCollisionDispatcher: overflow in manifold pool\n");
  EXPECT_TRUE(engine::Log::Contains(
      "physics (Bullet, scene 'physics'): btCollisionDispatcher: overflow in manifold pool"));
}

TEST_F(PhysicsFixture, DebugDrawOutlinesTheShapes) {
  struct Counter : engine::PhysicsDebugDraw {
    int lines = 0;
    void Line(const engine::Vec3&, const engine::Vec3&, const engine::Vec3&) override { ++lines; }
  };
  Make("Rock", engine::Vec3(0)).AddComponent<engine::BoxCollider>(engine::Vec3(1));
  Steps(1);
  Counter c;
  world().DebugDraw(c);
  EXPECT_GE(c.lines, 12);  // a box's edges at least
}

}  // namespace
