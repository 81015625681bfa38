/*
 * Measures how far a gait blend tree carries a body when root motion moves it. Build loads a scene
 * holding one body with a state machine, Travel sets the two blend values and lets time run, and
 * the distance covered is compared with the configured speeds. The later tests take the same path
 * apart: they redirect the motion to a handler, switch it off, stop time, or add a physics body
 * that is moved through its velocity.
 */
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/physics/PhysicsBody.h"

using engine::AnimationStateMachine;
using engine::Vec3;

namespace {

// The pointers are null until a scene is loaded and belong to that scene, so call Build, or load a
// scene by hand, before Travel. The speeds are handed over when the clips are made, so change them
// before Build.
struct Gait : AnimFixture {
  engine::GaitSpeeds speeds;
  engine::Entity* body = nullptr;
  AnimationStateMachine* m = nullptr;

  void Build() {
    Load([&](engine::Scene& s) {
      body = &s.CreateEntity("Lion");
      m = &body->AddComponent<AnimationStateMachine>();
      m->DeclareFloat("vertical");
      m->DeclareFloat("horizontal");
      engine::QuadrupedClips clips(engine::QuadrupedProportions{}, speeds);
      m->AddState("Move", clips.GaitBlendTree("horizontal", "vertical"));
      m->applyRootMotion = true;
    });
  }
  // Metres covered in `seconds` holding the blend values.
  Vec3 Travel(float vertical, float horizontal, double seconds) {
    // Starting from the origin makes the final position equal to the distance covered. Rotation is
    // left alone, so a turn made by a test still holds during the trip.
    body->transform().SetPosition(Vec3(0.0f));
    m->SetFloat("vertical", vertical);
    m->SetFloat("horizontal", horizontal);
    Seconds(seconds);
    return body->transform().position();
  }
};

}  // namespace

TEST_F(Gait, ForwardDistanceRisesWithTheForwardValue) {
  Build();
  // The order matters, as the checks below pick entries by index: 0.59 is dist[3], 0.61 is dist[4]
  // and 1.0 is dist[7]. The first two straddle the walking value 0.6.
  const float values[] = {0.0f, 0.2f, 0.46f, 0.59f, 0.61f, 0.8f, 0.95f, 1.0f};
  std::vector<float> dist;
  for (float v : values) dist.push_back(Travel(v, 0.0f, 2.0).z);
  EXPECT_NEAR(dist[0], 0.0f, 1e-4f);
  for (size_t i = 1; i < dist.size(); ++i) {
    EXPECT_GT(dist[i], dist[i - 1]) << "forward value " << values[i];
  }
  // Walking below 0.6, running above it, at the configured speeds.
  EXPECT_LT(dist[3], speeds.walkSpeed * 2.0f);
  EXPECT_GT(dist[4], speeds.walkSpeed * 2.0f);
  // Each trip lasted two seconds, hence twice the speed in metres.
  EXPECT_NEAR(dist[7], speeds.runSpeed * 2.0f, 0.05f);
  EXPECT_NEAR(Travel(0.6f, 0.0f, 1.0).z, speeds.walkSpeed, 0.02f);
  // Half the walk value covers about half the walk distance (linear blend).
  EXPECT_NEAR(Travel(0.3f, 0.0f, 1.0).z, speeds.walkSpeed * 0.5f, 0.02f);
}

TEST_F(Gait, ConfiguredSpeedsCarryThrough) {
  speeds.walkSpeed = 1.0f;
  speeds.runSpeed = 10.0f;
  Build();
  EXPECT_NEAR(Travel(0.6f, 0.0f, 1.0).z, 1.0f, 0.02f);
  EXPECT_NEAR(Travel(1.0f, 0.0f, 1.0).z, 10.0f, 0.05f);
}

TEST_F(Gait, SidewaysValueStepsSideways) {
  Build();
  const Vec3 right = Travel(0.0f, 0.95f, 1.0);
  const Vec3 left = Travel(0.0f, -0.95f, 1.0);
  EXPECT_GT(right.x, 0.5f * speeds.sideSpeed);
  EXPECT_LT(left.x, -0.5f * speeds.sideSpeed);
  EXPECT_NEAR(right.z, 0.0f, 1e-3f);
  const Vec3 back = Travel(-0.95f, 0.0f, 1.0);
  EXPECT_LT(back.z, -speeds.backSpeed);
}

TEST_F(Gait, MotionFollowsTheBodysOwnAxes) {
  Build();
  // A quarter turn about the up axis swings forward from +Z to +X, so the walk must show up in x
  // and leave z at nought.
  body->transform().SetRotation(engine::math::AngleAxis(90.0f, engine::math::Up()));
  const Vec3 p = Travel(0.6f, 0.0f, 1.0);
  EXPECT_NEAR(p.x, speeds.walkSpeed, 0.02f);  // facing +X now
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST_F(Gait, DeltaPerFixedStepAndHandler) {
  Build();
  std::vector<Vec3> deltas;
  m->SetRootMotionHandler([&](const Vec3& d, const Vec3&) { deltas.push_back(d); });
  m->SetFloat("vertical", 0.6f);
  Frames(30);
  EXPECT_EQ(body->transform().position(), Vec3(0.0f)) << "a handler takes over moving the body";
  ASSERT_FALSE(deltas.empty());
  // The delta is a distance for one fixed step, not a speed: walking speed times the step's
  // length.
  EXPECT_NEAR(deltas.back().z, speeds.walkSpeed * engine::Time::kFixedDeltaTime, 1e-5f);
  EXPECT_NEAR(m->rootMotionDelta().z, speeds.walkSpeed * engine::Time::kFixedDeltaTime, 1e-5f);

  // Without applyRootMotion the delta is still exposed, but nothing moves.
  m->SetRootMotionHandler(nullptr);
  // The handler is gone by now, so only this flag can be what keeps the body still.
  m->applyRootMotion = false;
  Frames(30);
  EXPECT_EQ(body->transform().position(), Vec3(0.0f));
  EXPECT_GT(m->rootMotionDelta().z, 0.0f);
}

TEST_F(Gait, PausedTimeCarriesNothing) {
  Build();
  m->SetFloat("vertical", 1.0f);
  engine::Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(body->transform().position(), Vec3(0.0f));
  // The scale is set through a static call and not on the fixture's own objects, so the test puts
  // it back itself.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(Gait, DynamicBodyIsCarriedThroughItsVelocity) {
  engine::PhysicsBody* rb = nullptr;
  Load([&](engine::Scene& s) {
    body = &s.CreateEntity("Lion");
    rb = &body->AddComponent<engine::PhysicsBody>();
    // Without gravity or turning, the y speed stays at -0.5 and forward stays +Z, so root motion
    // is the one thing left to change the velocity.
    rb->useGravity = false;
    rb->freezeRotation = true;
    m = &body->AddComponent<AnimationStateMachine>();
    m->DeclareFloat("vertical");
    m->DeclareFloat("horizontal");
    m->AddState("Move", engine::QuadrupedClips(engine::QuadrupedProportions{}, speeds)
                            .GaitBlendTree("horizontal", "vertical"));
    m->applyRootMotion = true;
  });
  // A y speed other than zero reveals whether root motion replaces the whole velocity or just its
  // horizontal part.
  rb->SetVelocity(Vec3(0.0f, -0.5f, 0.0f));
  m->SetFloat("vertical", 1.0f);
  Seconds(1.0);
  EXPECT_NEAR(rb->velocity().z, speeds.runSpeed, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -0.5f, 1e-3f) << "the vertical speed is the body's own";
  EXPECT_NEAR(body->transform().position().z, speeds.runSpeed, 0.3f);
}
