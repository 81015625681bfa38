// Coins and doors, which react to the lion walking into their volumes.
#include "game/lion/Doors.h"
#include "game/lion/coin.h"
#include "tests/game/LionFixture.h"

namespace {

// The pointers are filled by the scene callback in SetUp and belong to the scene, so they are null
// before it runs and must not outlive the scene.
struct Pickups : LionFixture {
  TestHud hud;
  engine::Entity* player = nullptr;
  engine::Entity* other = nullptr;
  engine::Entity* coinText = nullptr;

  void SetUp() override {
    LionFixture::SetUp();
    Load([&](engine::Scene& s) {
      BuildSounds(s);
      hud = BuildHud(s);
      coinText = &s.CreateEntity("Cointextcontainer");
      // Hidden at first, so that finding it active after a pickup proves the pickup turned it on.
      coinText->SetActive(false);
      hud.ui->Cointextcontainer = coinText;
      player = &s.CreateEntity("Lion");
      player->SetTag("Player");
      other = &s.CreateEntity("Zebra");
      other->SetTag("Enemy");
    });
    Steps(1);
  }

  // Adds a coin with two hidden child effects to the active scene and runs a step before handing
  // it over. The scene owns the coin, so the returned reference dangles once the coin is
  // destroyed; a test that waits for that must take a Ref beforehand.
  coin& Coin() {
    engine::Scene& s = *rt().scenes().activeScene();
    engine::Entity& e = s.CreateEntity("Coin");
    coin& c = e.AddComponent<coin>();
    for (int i = 0; i < 2; ++i) {
      engine::Entity& fx = s.CreateEntity("Sparkle" + std::to_string(i), &e);
      fx.SetActive(false);
      c.particles.push_back(&fx);
    }
    Steps(1);
    return c;
  }
};

TEST_F(Pickups, TheLionCollectsACoinWhichVanishesHalfASecondLater) {
  coin& c = Coin();
  const engine::Ref<engine::Entity> coinRef(&c.entity());
  c.OnTriggerEnter(*player);
  EXPECT_TRUE(c.particles[0]->activeSelf());
  EXPECT_TRUE(c.particles[1]->activeSelf());
  EXPECT_EQ(Played("CoinPickUP"), 1);
  EXPECT_TRUE(coinText->activeSelf());  // the interface counts it and says so
  Seconds(0.46);
  EXPECT_TRUE(coinRef.Alive());
  // The second entry does not extend the wait: 0.46 s plus 0.06 s is 0.52 s after the first entry,
  // and the coin is gone by then. A restarted wait would have kept it until about 0.96 s.
  c.OnTriggerEnter(*player);  // back in before it goes: counted again
  EXPECT_EQ(Played("CoinPickUP"), 2);
  Seconds(0.06);
  EXPECT_FALSE(coinRef.Alive());
}

TEST_F(Pickups, AnythingButThePlayerLeavesACoinAlone) {
  coin& c = Coin();
  c.OnTriggerEnter(*other);
  EXPECT_FALSE(c.particles[0]->activeSelf());
  EXPECT_EQ(Played("CoinPickUP"), 0);
  // Twice the half second a collected coin lasts, so a pickup started by mistake would have shown
  // by now.
  Seconds(1.0);
  EXPECT_TRUE(c.entity().activeSelf());
}

TEST_F(Pickups, ACoinWithoutEffectsIsStillCollected) {
  coin& c = Coin();
  c.particles.clear();
  const engine::Ref<engine::Entity> coinRef(&c.entity());
  c.OnTriggerEnter(*player);
  EXPECT_EQ(Played("CoinPickUP"), 1);
  Seconds(0.6);
  EXPECT_FALSE(coinRef.Alive());
}

TEST_F(Pickups, ADoorOpensOnTheLionsFirstEntryAndThenStandsDown) {
  engine::Scene& s = *rt().scenes().activeScene();
  engine::Entity& door = s.CreateEntity("Door");
  auto& anim = door.AddComponent<engine::AnimationStateMachine>();
  anim.AddState("Door_closed", nullptr);
  anim.AddState("Door_open", nullptr);
  Doors& d = door.AddComponent<Doors>();
  Steps(1);
  // The zebra goes first to show that a wrong visitor neither opens the door nor uses up its
  // single reaction; the component is still enabled when the lion comes.
  d.OnTriggerEnter(*other);
  EXPECT_EQ(anim.currentState(), "Door_closed");
  EXPECT_TRUE(d.enabled());
  d.OnTriggerEnter(*player);
  EXPECT_EQ(anim.currentState(), "Door_open");
  EXPECT_FALSE(d.enabled());
}

}  // namespace
