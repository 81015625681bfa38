// Bodies are drawn between their last two fixed steps: at 60 frames a second a body at
// constant speed is drawn at evenly spaced places, while game code keeps reading the
// simulated placement; a body placed by game code is drawn where it was put.
#include "PhysicsFixture.h"

using engine::Entity;
using engine::Vec3;

namespace {

Entity& Glider(PhysicsFixture& f, const Vec3& at, const Vec3& velocity) {
  Entity& e = f.Make("Glider", at);
  auto& body = e.AddComponent<engine::PhysicsBody>();
  body.useGravity = false;
  body.drag = 0.0f;
  e.AddComponent<engine::SphereCollider>(0.5f);
  // A part below the body, as creatures' meshes are.
  f.Make("Part", Vec3(0, 1, 0), "Untagged", &e);
  body.SetVelocity(velocity);
  return e;
}

void Frame() { engine::Runtime::Get().RunFrame(1.0 / 60.0); }

}  // namespace

TEST_F(PhysicsFixture, ConstantSpeedIsDrawnEvenlySpacedAt60Hz) {
  Entity& glider = Glider(*this, Vec3(0, 10, 0), Vec3(3, 0, 0));
  Entity& part = *glider.Find("Part");
  for (int i = 0; i < 12; ++i) Frame();
  float last = glider.transform().drawnPosition().x;
  bool simulatedRepeats = false;
  float lastSimulated = glider.transform().position().x;
  for (int i = 0; i < 30; ++i) {
    Frame();
    const float drawn = glider.transform().drawnPosition().x;
    EXPECT_NEAR(drawn - last, 3.0f / 60.0f, 1e-3f) << "frame " << i;
    // The part is drawn with its body; the matrix the renderer uses agrees.
    EXPECT_NEAR(part.transform().drawnPosition().x, drawn, 1e-4f);
    EXPECT_NEAR(part.transform().drawnToWorld()[3][0], drawn, 1e-4f);
    EXPECT_NEAR(part.transform().drawnPosition().y, 11.0f, 1e-4f);
    last = drawn;
    const float simulated = glider.transform().position().x;
    if (simulated == lastSimulated) simulatedRepeats = true;
    lastSimulated = simulated;
  }
  // The simulation itself still moves in whole steps: one frame in three repeats.
  EXPECT_TRUE(simulatedRepeats);
}

TEST_F(PhysicsFixture, PlacedBodyIsDrawnWhereGameCodePutIt) {
  Entity& glider = Glider(*this, Vec3(0, 10, 0), Vec3(3, 0, 0));
  for (int i = 0; i < 12; ++i) Frame();
  // Between frames, as game code does for a respawn.
  glider.transform().SetPosition(Vec3(50, 10, 0));
  Frame();
  const float simulated = glider.transform().position().x;
  EXPECT_NEAR(glider.transform().drawnPosition().x, simulated, 1e-4f);
  EXPECT_GT(simulated, 49.0f);
  // Once it has two steps of motion again it is drawn between them.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_LT(glider.transform().drawnPosition().x, glider.transform().position().x);
}
