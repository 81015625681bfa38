// Take-off, flying, landing and ground contacts.
#include "tests/game/LionFixture.h"

namespace {

// Takes the lion through take-off, flight, landing and ground contact, checking flags, animation
// parameters, interface groups and motion. FlyButton() starts a flight and, pressed again in the
// air, starts the landing, which a ground contact completes. Most tests call Touch() first because
// the lion starts neither grounded nor flying. Contacts are passed straight to the controller's
// trigger handlers, so no bodies need to overlap and contacts can come at any moment, even while
// the feet collider is off.
struct LionFlight : LionFixture {
  TestLion lion;
  TestHud hud;
  engine::Entity* ground = nullptr;

  void SetUp() override {
    LionFixture::SetUp();
    Load([&](engine::Scene& s) {
      BuildSounds(s);
      hud = BuildHud(s);
      lion = BuildLion(s);
      ground = &s.CreateEntity("GroundVolume");
      ground->SetTag("Ground");
    });
    Steps(1);
  }
  void Touch() { lion.c->OnTriggerEnter(*ground); }
  void Leave() { lion.c->OnTriggerExit(*ground); }
};

TEST_F(LionFlight, NotYetGroundedUntilTheFirstGroundContact) {
  EXPECT_FALSE(lion.c->IsGrounded);
  EXPECT_FALSE(lion.c->IsFlying);
  // Hidden beforehand, so that finding them shown proves the contact did it.
  hud.attackButtons->SetActive(false);
  Touch();
  EXPECT_TRUE(lion.c->IsGrounded);
  EXPECT_FALSE(lion.c->IsFlying);
  EXPECT_TRUE(lion.body->GetBool("FlyEnd"));
  EXPECT_TRUE(hud.attackButtons->activeSelf());  // the first contact runs the landing
}

TEST_F(LionFlight, TakeOffThenFlyThenLandThroughTheStateTable) {
  Touch();
  lion.c->FlyButton();
  // Taking off.
  EXPECT_TRUE(lion.c->IsFlying);
  EXPECT_FALSE(lion.c->IsGrounded);
  EXPECT_FALSE(lion.c->applyLandingForce());
  EXPECT_FALSE(lion.feet->enabled());
  EXPECT_TRUE(lion.flying->activeSelf());
  EXPECT_TRUE(hud.flyingPanel->activeSelf());
  EXPECT_FALSE(hud.attackButtons->activeSelf());
  EXPECT_EQ(lion.body->triggerCount("Fly"), 1);
  // Left over from the first contact; the landing press clears it, not the take-off.
  EXPECT_TRUE(lion.body->GetBool("FlyEnd"));

  Steps(1);
  EXPECT_TRUE(lion.wings->GetBool("fly"));
  // Long enough for the take-off wait to end, so the next press counts as a landing.
  Seconds(0.6);
  // Flying.
  EXPECT_TRUE(lion.c->IsFlying);
  EXPECT_FALSE(lion.c->IsGrounded);

  lion.c->FlyButton();
  // Landing: the push is on until ground.
  EXPECT_TRUE(lion.c->IsFlying);
  EXPECT_TRUE(lion.c->applyLandingForce());
  EXPECT_TRUE(lion.feet->enabled());
  EXPECT_FALSE(lion.body->GetBool("FlyEnd"));
  EXPECT_FALSE(hud.flyingPanel->activeSelf());
  EXPECT_FALSE(hud.attackButtons->activeSelf());
  Seconds(1.0);
  // Time alone does not end the push; a ground contact has to.
  EXPECT_TRUE(lion.c->applyLandingForce());

  Touch();
  // On the ground.
  EXPECT_FALSE(lion.c->IsFlying);
  EXPECT_TRUE(lion.c->IsGrounded);
  EXPECT_FALSE(lion.c->applyLandingForce());
  EXPECT_TRUE(lion.body->GetBool("FlyEnd"));
  EXPECT_FALSE(lion.wings->GetBool("fly"));
  EXPECT_FALSE(lion.flying->activeSelf());
  EXPECT_TRUE(hud.attackButtons->activeSelf());
}

TEST_F(LionFlight, GroundContactDuringTheTakeOffWaitDoesNotCancelIt) {
  Touch();
  lion.c->FlyButton();
  Steps(5);
  // Comes 0.1 s into the take-off and clears IsFlying at once. The wait keeps running, and by 0.6
  // s it has set the flag again.
  Touch();
  EXPECT_FALSE(lion.c->IsFlying);
  Seconds(0.5);
  EXPECT_TRUE(lion.c->IsFlying);
  EXPECT_FALSE(lion.c->IsGrounded);
  // What the contact switched stays switched.
  EXPECT_TRUE(hud.attackButtons->activeSelf());
  EXPECT_FALSE(lion.flying->activeSelf());
}

TEST_F(LionFlight, LeavingGroundClearsTheFlagOnlyInTheAir) {
  Touch();
  Leave();
  // On the ground an exit is ignored, so stepping off one volume does not unground a walking lion.
  EXPECT_TRUE(lion.c->IsGrounded);
  lion.c->FlyButton();
  Seconds(0.6);
  lion.c->IsGrounded = true;  // as if a volume were touched on the way up
  Leave();
  EXPECT_FALSE(lion.c->IsGrounded);
}

TEST_F(LionFlight, ForwardStickMovesAlongTheForwardAxisAndBackwardDoesNot) {
  Touch();
  lion.slider->SetValue(0.0f);  // no climb: the height is left alone
  lion.c->FlyButton();
  Seconds(0.6);
  const engine::Vec3 start = lion.entity->transform().position();
  Axis("Vertical", 0.5f);
  Steps(10);
  const engine::Vec3 moved = lion.entity->transform().position() - start;
  // 10 * 0.5 * 0.02 * 10 is one metre: steps, stick, step time and speed.
  EXPECT_NEAR(moved.z, 10 * 0.5f * kStep * 10.0f, 1e-3f);  // 10 steps at 5 m/s
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);

  Axis("Vertical", -1.0f);
  Axis("Horizontal", 1.0f);
  const engine::Vec3 before = lion.entity->transform().position();
  Steps(10);
  engine::Vec3 moved2 = lion.entity->transform().position() - before;
  // Only horizontal travel is in question, so any change of height is dropped.
  moved2.y = 0;
  EXPECT_NEAR(glm::length(moved2), 0.0f, 1e-3f);
  // ... but it still turns with the raw sideways stick, one degree a step.
  const engine::Vec3 f = lion.entity->transform().forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * engine::math::kRad2Deg, 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(lion.c->VelocityX, 1.0f);  // raw, not adjusted
}

TEST_F(LionFlight, ClimbsBelowTheSliderHeightAndExhaustionDoesNotSlowTheFlight) {
  Touch();
  lion.c->FlyButton();
  lion.slider->SetValue(50.0f);
  Steps(1);
  // 30 * 0.02 * 10 = 6, reached in a single step while the lion is below the slider's height.
  EXPECT_NEAR(lion.rb->velocity().y, 30.0f * kStep * 10.0f, 1e-3f);  // 6 m/s
  EXPECT_NEAR(lion.rb->velocity().x, 0.0f, 1e-6f);

  lion.c->Stamina = 0;
  lion.c->CanRun = false;
  Axis("Vertical", 1.0f);
  const float z = lion.entity->transform().position().z;
  Steps(1);
  // Exhaustion caps the animation value at 0.36, yet the lion still covers the full 0.2 m that a
  // stick of 1 gives in one step.
  EXPECT_FLOAT_EQ(lion.body->GetFloat("vertical"), 0.36f);
  EXPECT_NEAR(lion.entity->transform().position().z - z, 1.0f * kStep * 10.0f, 1e-3f);
}

TEST_F(LionFlight, LandingPushesDownAlongTheLionsOwnDown) {
  Touch();
  lion.c->FlyButton();
  // Keeps the climb out of the way, so the vertical speed measured later comes from the landing
  // push.
  lion.slider->SetValue(0.0f);
  Seconds(0.6);
  lion.c->FlyButton();
  // Chosen to make the sum simple: the push gives this mass 1 m/s², so one step from rest adds
  // 0.02 m/s downwards.
  lion.rb->mass = 40000.0f;  // one metre per second squared
  lion.rb->SetVelocity(engine::Vec3(0.0f));
  Steps(1);
  EXPECT_NEAR(lion.rb->velocity().y, -1.0f * kStep, 1e-4f);
}

TEST_F(LionFlight, FootstepsAreSilentUntilGroundedAndDuringAFlight) {
  lion.c->PlayFootSound();
  // Played() returns -1 when the sound is not registered, so 0 also shows that it exists and was
  // held back.
  EXPECT_EQ(Played("FootSteps"), 0);
  Touch();
  lion.c->PlayFootSound();
  EXPECT_EQ(Played("FootSteps"), 1);
  lion.c->FlyButton();
  lion.c->PlayFootSound();
  // Still 1: the take-off press ungrounds the lion at once, with no step needed in between.
  EXPECT_EQ(Played("FootSteps"), 1);
}

TEST_F(LionFlight, TakeOffAndEachGroundContactPlayTheirSounds) {
  Touch();
  EXPECT_EQ(Played("Pantlandsound"), 1);
  // The landing sound is not tied to a flight; a contact while already grounded plays it again.
  Touch();  // walking from one ground volume into another
  EXPECT_EQ(Played("Pantlandsound"), 2);
  lion.c->FlyButton();
  EXPECT_EQ(Played("Pantflyingsound"), 1);
}

}  // namespace
