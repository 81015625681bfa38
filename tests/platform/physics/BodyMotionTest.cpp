// How bodies move: continuous forces, gravity, drag, transform moves made by game code,
// frozen rotation, kinematic bodies, and the fields scripts read.
#include <cmath>

#include "PhysicsFixture.h"

using engine::Entity;
using engine::PhysicsBody;
using engine::Vec3;

namespace {

// The step length used in all the expected values below. It has to equal the step that Steps runs,
// or every formula here is off.
constexpr float kDt = 0.02f;

// The mass must not be zero, because the expected acceleration divides by it. steps counts only
// the steps after the first one, which the test uses as a warm-up.
struct ForceCase {
  const char* name;
  float mass;
  Vec3 force;
  int steps;
};

class ContinuousForce : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// A force pushes the whole next fixed step: the velocity grows by F/m * dt each step
// and the position follows the step-wise sum (semi-implicit steps).
TEST_P(ContinuousForce, MovesAsForceOverMassPredicts) {
  const ForceCase& c = GetParam();
  Entity& e = Make("Box", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.mass = c.mass;
  body.useGravity = false;
  e.AddComponent<engine::SphereCollider>(0.5f);
  struct Pusher : engine::Component {
    Vec3 force{0.0f};
    void FixedUpdate() override { GetComponent<PhysicsBody>()->AddForce(force); }
  };
  e.AddComponent<Pusher>().force = c.force;
  Steps(1);  // Start runs before the first FixedUpdate; from here each step pushes
  const Vec3 start = e.transform().position();
  // Taken after the warm-up step, so whatever that step did is part of the baseline and the
  // formulas cover the counted steps only.
  const Vec3 v0 = body.velocity();
  Steps(c.steps);
  const Vec3 a = c.force / c.mass;
  const float n = static_cast<float>(c.steps);
  const Vec3 expectVelocity = v0 + a * kDt * n;
  // Each step first raises the velocity and then moves by the new velocity, so step k adds k * a *
  // dt * dt and the sum gives n(n+1)/2. For 10 N on 2 kg over 50 steps, a is 5 and this term is 5
  // * 0.0004 * 1275 = 2.55 m, where the continuous formula would give 2.5 m.
  const Vec3 expectPosition = start + v0 * kDt * n + a * kDt * kDt * (n * (n + 1) / 2);
  for (int i = 0; i < 3; ++i) {
    // The tolerance grows with the value: near zero it is 0.001, and at 32 m/s it is 0.033. A
    // fixed one would be too strict for the heavy case or too loose for the others.
    EXPECT_NEAR(body.velocity()[i], expectVelocity[i], 1e-3f * (1 + std::abs(expectVelocity[i]))) << i;
    EXPECT_NEAR(e.transform().position()[i], expectPosition[i], 1e-3f * (1 + std::abs(expectPosition[i])))
        << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ContinuousForce,
                         ::testing::Values(ForceCase{"LightPushedSideways", 2.0f, Vec3(10, 0, 0), 50},
                                           ForceCase{"HeavyPushedDown", 250.0f, Vec3(0, -40000, 0), 10},
                                           ForceCase{"Diagonal", 1.0f, Vec3(3, 4, -5), 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, AForceActsForOneStepOnly) {
  Entity& e = Make("Box", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.useGravity = false;
  body.mass = 4.0f;
  e.AddComponent<engine::SphereCollider>(0.5f);
  Steps(1);
  body.AddForce(Vec3(200, 0, 0));
  body.AddForce(Vec3(200, 0, 0));  // forces before one step add up
  Steps(1);
  // 400 N on 4 kg for 0.02 s gives 2 m/s. The same value after five more steps shows that the
  // summed force was cleared once used.
  EXPECT_NEAR(body.velocity().x, 400.0f / 4.0f * kDt, 1e-4f);
  Steps(5);
  EXPECT_NEAR(body.velocity().x, 400.0f / 4.0f * kDt, 1e-4f);
}

TEST_F(PhysicsFixture, GravityPullsAtNineEightOne) {
  Entity& e = Make("Rock", Vec3(0, 500, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  e.AddComponent<engine::SphereCollider>(0.5f);
  Steps(51);
  // 51 steps give about -10.006 m/s. All 51 count, so gravity has to act from the very first step
  // after the body is added.
  EXPECT_NEAR(body.velocity().y, -9.81f * kDt * 51, 1e-3f);
  body.useGravity = false;
  const float vy = body.velocity().y;
  // With gravity switched off between steps the speed must hold, so the flag has to take effect on
  // a body that is already falling.
  Steps(10);
  EXPECT_NEAR(body.velocity().y, vy, 1e-4f);
}

TEST_F(PhysicsFixture, DragDividesVelocityEachStep) {
  Entity& e = Make("Ball", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.useGravity = false;
  body.drag = 2.0f;
  e.AddComponent<engine::SphereCollider>(0.5f);
  body.SetVelocity(Vec3(10, 0, 0));
  Steps(10);
  // Each step divides by 1 + 2 * 0.02 = 1.04, so 10 m/s falls to about 6.756 after ten. Smooth
  // exponential decay would give about 6.703, which the tolerance rejects.
  EXPECT_NEAR(body.velocity().x, 10.0f / std::pow(1.0f + 2.0f * kDt, 10.0f), 1e-3f);
}

TEST_F(PhysicsFixture, BodyFollowsTeleportAndKeepsItsVelocity) {
  Entity& e = Make("Lion", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.useGravity = false;
  e.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
  body.SetVelocity(Vec3(1, 0, 0));
  Steps(5);
  e.transform().SetPosition(Vec3(40, 7, -3));  // a spawn point
  Steps(1);
  // The step starts from the new place and then adds one step of the kept 1 m/s, giving 40.02.
  // What the body covered in the five earlier steps must not show.
  EXPECT_NEAR(e.transform().position().x, 40.0f + kDt, 1e-4f);
  EXPECT_NEAR(e.transform().position().y, 7.0f, 1e-4f);
  EXPECT_NEAR(e.transform().position().z, -3.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsFixture, FrozenBodyKeepsTheRotationGameCodeSets) {
  Entity& e = Make("Lion", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.freezeRotation = true;
  body.useGravity = false;
  e.AddComponent<engine::BoxCollider>(Vec3(1, 1, 2), Vec3(0, 0.5f, 0));
  body.SetAngularVelocity(Vec3(0, 5, 0));  // ignored while frozen
  Steps(3);
  EXPECT_NEAR(e.transform().eulerAngles().y, 0.0f, 1e-3f);
  e.transform().RotateY(30.0f);  // the lion turns itself
  // The velocity is in world axes, so the 30 degree turn must not bend the path: ten steps at 2
  // m/s end at z = 0.4.
  body.SetVelocity(Vec3(0, 0, 2));
  Steps(10);
  EXPECT_NEAR(e.transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(e.transform().position().z, 2.0f * kDt * 10, 1e-3f);
}

TEST_F(PhysicsFixture, KinematicBodyGoesWhereTheTransformSays) {
  Entity& e = Make("Deer", Vec3(0, 5, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.isKinematic = true;
  e.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
  for (int i = 1; i <= 10; ++i) {
    // The transform is written before each step, and the step must leave it as written. The body
    // is moved by its entity here, not the other way round.
    e.transform().SetPosition(Vec3(0.1f * static_cast<float>(i), 5, 0));
    Steps(1);
    EXPECT_NEAR(e.transform().position().x, 0.1f * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(e.transform().position().y, 5.0f, 1e-5f);
  }
  // No velocity was ever set: it comes from the moves themselves, 0.1 m in 0.02 s, or 5 m/s.
  EXPECT_NEAR(body.velocity().x, 0.1f / kDt, 1e-2f);
}

// Only dynamic bodies get the solve's gravity and pushes: a body changing kind between
// steps must fall as soon as it is dynamic, hold still while kinematic, and a kinematic
// one walking into a resting dynamic ball must push it.
TEST_F(PhysicsFixture, BodyChangingKindMovesAsItsKind) {
  Entity& e = Make("Carcass", Vec3(0, 50, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.isKinematic = true;
  e.AddComponent<engine::SphereCollider>(0.5f);
  Steps(5);
  EXPECT_NEAR(e.transform().position().y, 50.0f, 1e-5f);
  body.isKinematic = false;
  Steps(10);
  // All ten steps must count, giving -1.962 m/s. A body that became dynamic one step late would
  // miss this by about 0.2.
  EXPECT_NEAR(body.velocity().y, -9.81f * kDt * 10, 1e-3f);
  body.isKinematic = true;
  const float y = e.transform().position().y;
  // The body was falling when it became kinematic, and that speed must not carry it any further.
  Steps(5);
  EXPECT_NEAR(e.transform().position().y, y, 1e-5f);

  Entity& ball = Make("Ball", Vec3(20, 10, 0));
  auto& ballBody = ball.AddComponent<PhysicsBody>();
  ballBody.useGravity = false;
  ball.AddComponent<engine::SphereCollider>(0.5f);
  Entity& pusher = Make("Deer", Vec3(18, 10, 0));
  pusher.AddComponent<PhysicsBody>().isKinematic = true;
  pusher.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1));
  // The pusher starts 2 m from the ball and ends at the ball's old place, moving 0.05 m a step, or
  // 2.5 m/s. The bounds below are loose because the exact result depends on how the contact is
  // solved.
  for (int i = 1; i <= 40; ++i) {
    pusher.transform().SetPosition(Vec3(18.0f + 0.05f * static_cast<float>(i), 10, 0));
    Steps(1);
  }
  EXPECT_GT(ball.transform().position().x, 20.5f);
  EXPECT_GT(ballBody.velocity().x, 0.5f);
}

// A kinematic body that follows only every few steps reports the speed of its entity,
// not the whole move since its last follow over one step.
TEST_F(PhysicsFixture, RestingKinematicBodyReportsItsEntitySpeed) {
  for (int every : {1, 3, 8}) {
    // Entities from earlier passes stay in the scene, so each interval gets its own lane at z =
    // 10, 30 or 80, where they cannot touch.
    Entity& e = Make("Deer", Vec3(0, 5, 10.0f * static_cast<float>(every)));
    auto& body = e.AddComponent<PhysicsBody>();
    body.isKinematic = true;
    body.followInterval = every;
    e.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
    Steps(1);
    // Six full intervals, so the last step falls at the end of one for each value of every.
    for (int i = 1; i <= 6 * every; ++i) {
      e.transform().TranslateWorld(Vec3(0.05f, 0, 0));
      Steps(1);
      // The entity must be exactly where it was put on every step, including those on which the
      // body does not follow.
      EXPECT_NEAR(e.transform().position().x, 0.05f * static_cast<float>(i), 1e-5f) << "interval " << every;
    }
    // 0.05 m in 0.02 s is 2.5 m/s at every interval. Dividing the whole move of 8 steps by one
    // step would report 20 m/s.
    EXPECT_NEAR(body.velocity().x, 0.05f / kDt, 1e-2f) << "interval " << every;
  }
}

TEST_F(PhysicsFixture, ScriptsSeeTheBodyFields) {
  Entity& e = Make("Lion", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.useGravity = false;
  body.SetVelocity(Vec3(1, 2, 3));
  Steps(1);
  engine::FieldList fields;
  // The list refers to the body's own fields, which is why assigning through v below changes the
  // body. v points into the list, so the list must outlive it.
  body.Fields(fields);
  for (const char* name : {"mass", "useGravity", "drag", "isKinematic", "freezeRotation", "velocity"}) {
    EXPECT_NE(fields.Find(name), nullptr) << name;
  }
  const engine::FieldRef* v = fields.Find("velocity");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->kind, engine::FieldRef::Kind::Vec3);
  EXPECT_EQ(engine::FieldList::Format(*v), "(1, 2, 3)");
  // A script writing the field changes the body on the next step.
  ASSERT_TRUE(engine::FieldList::Assign(*v, "(0, 0, 5)"));
  Steps(1);
  // Both steps count: 3 * 0.02 from the one before the edit and 5 * 0.02 from the one after, 0.16
  // in all.
  EXPECT_NEAR(e.transform().position().z, 3 * kDt + 5 * kDt, 1e-4f);
}

TEST_F(PhysicsFixture, ZeroMassIsReportedAndTreatedAsOne) {
  Entity& e = Make("Broken", Vec3(0, 100, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.mass = 0.0f;
  body.useGravity = false;
  e.AddComponent<engine::SphereCollider>(0.5f);
  body.AddForce(Vec3(10, 0, 0));
  Steps(1);
  EXPECT_TRUE(
      engine::Log::Contains("physics: Broken PhysicsBody.mass is 0.000000; it must be above 0, using 1"));
  // With the mass taken as 1, 10 N for one step gives 0.2 m/s. Dividing by the stored zero would
  // have no finite result.
  EXPECT_NEAR(body.velocity().x, 10.0f * kDt, 1e-4f);
}

}  // namespace
