// The companion follower: it starts following beyond 8 m, stops inside 5 m, keeps its
// state between, gives up beyond FollowRange, and its own arrival home completes the
// home task.
#include "tests/game/AnimalFixture.h"

namespace {

using State = LionesFollow::enemyStates;

struct Follower : AnimalFixture {
  engine::Entity* lion = nullptr;
  engine::Entity* cube = nullptr;
  engine::Entity* mate = nullptr;
  LionesFollow* follow = nullptr;
  engine::NavigationAgent* agent = nullptr;
  engine::AnimationStateMachine* anim = nullptr;

  // The companion is set up while inactive, so its components wake with their settings in place.
  // The follower itself stays disabled after that until a test releases it with SetEnabled.
  void Build() {
    Load();
    lion = &Lion({0, 0, 0});
    cube = lion->Find("FollowCube");
    engine::Entity& m = scene->CreateEntity("Mate");
    m.SetActive(false);
    engine::PhysicsBody& body = m.AddComponent<engine::PhysicsBody>();
    // Kinematic and without gravity, so physics does not push or drop the companion and upset the
    // distances.
    body.isKinematic = true;
    body.useGravity = false;
    m.AddComponent<engine::CapsuleCollider>(0.5f, 1.5f, engine::Vec3(0, 0.75f, 0));
    agent = &m.AddComponent<engine::NavigationAgent>();
    anim = &m.AddComponent<engine::AnimationStateMachine>();
    anim->DeclareBool("Run");
    follow = &m.AddComponent<LionesFollow>();
    follow->FollowRange = 40;
    follow->StopDistance = 4;
    follow->offsetDist = 1;
    follow->_agent = agent;
    follow->_anim = anim;
    follow->SetEnabled(false);
    m.SetActive(true);
    mate = &m;
  }
  // Puts the follow point `d` metres north of the companion and runs one frame.
  void TargetAt(float d) {
    agent->isStopped = true;  // keeps the companion where the test puts it
    // Measured from the companion's current position, so movement in an earlier frame does not
    // change the distance. The cube is moved and not the lion, since the cube is what the follower
    // takes as its target.
    cube->transform().SetPosition(mate->transform().position() + engine::Vec3(0, 0, d));
    Steps(1);
  }
};

TEST_F(Follower, StaysPutUntilReleasedThenTakesTheFollowPoint) {
  Build();
  TargetAt(20);
  EXPECT_FALSE(follow->ThePlayer);
  EXPECT_EQ(follow->_currentState, State::Idle);
  follow->SetEnabled(true);
  TargetAt(20);
  EXPECT_EQ(follow->ThePlayer.Get(), cube);
  EXPECT_EQ(follow->_currentState, State::Chase);
  EXPECT_TRUE(anim->GetBool("Run"));
  EXPECT_FLOAT_EQ(agent->speed, 9.0f);
  // TargetAt stopped the agent just before the frame, so the follower itself must have released
  // it.
  EXPECT_FALSE(agent->isStopped);
}

struct HysteresisCase {
  const char* name;
  float first, then;
  State after;
};

struct Hysteresis : Follower, ::testing::WithParamInterface<HysteresisCase> {};

// The first distance sets the state and the second tests whether it holds. With 12 then 6 the
// companion is chasing, and 6 lies between 5 and 8, so it keeps chasing; with 3 then 6 it is idle
// and stays idle. Run must agree with the state.
TEST_P(Hysteresis, StateAfterTwoDistances) {
  const HysteresisCase& c = GetParam();
  Build();
  follow->SetEnabled(true);
  TargetAt(c.first);
  TargetAt(c.then);
  EXPECT_EQ(follow->_currentState, c.after) << c.name;
  EXPECT_EQ(anim->GetBool("Run"), c.after == State::Chase) << c.name;
}

// The limits themselves change nothing: 8 does not start a chase, 5 does not stop one and 40 does
// not give one up.
INSTANTIATE_TEST_SUITE_P(
    Distances, Hysteresis,
    ::testing::Values(HysteresisCase{"following_at_6_keeps_following", 12, 6, State::Chase},
                      HysteresisCase{"idle_at_6_stays_idle", 3, 6, State::Idle},
                      HysteresisCase{"idle_at_8_stays_idle", 3, 8, State::Idle},
                      HysteresisCase{"idle_beyond_8_follows", 3, 8.5f, State::Chase},
                      HysteresisCase{"following_inside_5_stops", 12, 4.9f, State::Idle},
                      HysteresisCase{"following_at_exactly_5_keeps_on", 12, 5, State::Chase},
                      HysteresisCase{"beyond_FollowRange_gives_up", 12, 41, State::Idle},
                      HysteresisCase{"exactly_at_FollowRange_keeps_state", 12, 40, State::Chase}),
    [](const ::testing::TestParamInfo<HysteresisCase>& info) { return info.param.name; });

// A target at 12 sets a destination 10 m ahead. 50 is beyond the FollowRange of 40, so the
// follower goes idle but must leave that destination exactly as it was.
TEST_F(Follower, GivingUpLeavesTheLastDestination) {
  Build();
  follow->SetEnabled(true);
  TargetAt(12);
  const engine::Vec3 aim = agent->destination();
  EXPECT_NEAR(aim.z, mate->transform().position().z + 12.0f - 2.0f, 1e-3f);  // 2 m short, along its facing
  TargetAt(50);
  EXPECT_EQ(follow->_currentState, State::Idle);
  EXPECT_EQ(agent->destination(), aim);
}

// The lion is put 200 m off, so the task has to be completed by the companion's own entry into the
// Home trigger. The check before the move shows it was not complete from the start.
TEST_F(Follower, ArrivingHomeCompletesTheHomeTaskWhereverTheLionIs) {
  Build();
  Ui();
  engine::Entity& level = scene->CreateEntity("Level5");
  level.SetActive(false);
  auto& checker = level.AddComponent<LevelObjectivesChecker>();
  checker.Mate = mate;
  level.SetActive(true);
  engine::Entity& home = scene->CreateEntity("Home");
  home.SetTag("Home");
  home.transform().SetPosition({0, 0, 30});
  home.AddComponent<engine::TriggerVolume>(engine::Vec3(4.0f));
  follow->SetEnabled(true);
  lion->transform().SetPosition({200, 0, 0});
  Steps(2);
  EXPECT_FALSE(checker.MateIsHome);
  mate->transform().SetPosition({0, 0, 30});
  Steps(2);
  EXPECT_TRUE(checker.MateIsHome);
  EXPECT_TRUE(checker.Obj2);
}

}  // namespace
