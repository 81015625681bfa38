// The lion's dispatcher: tagged volumes, and catching small prey on contact.
#include "game/frontend/MainMenu.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/game/LionFixture.h"

namespace {

// The tests call the lion's dispatcher directly with tagged entities, so no physics contact is
// needed, and look at what changes in the HUD, the level's checker and the lion. SetUp leaves the
// two buttons, the second trigger, the cameras and the blood effects hidden, so finding one active
// shows that the call switched it on.
struct TriggerDispatch : LionFixture {
  TestLion lion;
  TestHud hud;
  TriggerCheck* dispatch = nullptr;
  GameManager* gm = nullptr;
  LevelObjectivesChecker* objectives = nullptr;
  engine::Entity* drinkButton = nullptr;
  engine::Entity* eatButton = nullptr;
  engine::Entity* firstTrigger = nullptr;
  engine::Entity* secondTrigger = nullptr;
  engine::Entity* closeUp = nullptr;
  engine::Entity* blood = nullptr;

  void SetUp() override {
    LionFixture::SetUp();
    engine::PrefStore::SetInt("ModeToPlay", 7);  // no level start: the managers only serve
    MainMenu::levelNumber = 3;
    // Picks the entry of AnimatedCameras and BloodEffect, so it must match the i == 1 pair kept
    // below as closeUp and blood.
    MainMenu::selectedPlayer = 1;
    Load([&](engine::Scene& s) {
      BuildSounds(s);
      hud = BuildHud(s);
      lion = BuildLion(s);
      dispatch = lion.entity->GetComponent<TriggerCheck>();
      gm = &s.CreateEntity("GameManager").AddComponent<GameManager>();
      drinkButton = &s.CreateEntity("DrinkButton");
      drinkButton->SetActive(false);
      eatButton = &s.CreateEntity("EatButton");
      eatButton->SetActive(false);
      gm->DrinkButton = drinkButton;
      gm->EatButton = eatButton;
      engine::Entity& level = s.CreateEntity("Level3");
      objectives = &level.AddComponent<LevelObjectivesChecker>();
      firstTrigger = &s.CreateEntity("FirstTrigger", &level);
      secondTrigger = &s.CreateEntity("SecondTrigger", &level);
      secondTrigger->SetActive(false);
      objectives->FirstTrigger = firstTrigger;
      objectives->SecondTrigger = secondTrigger;
      // One showcase camera and blood effect per lion; lion 1 is in play.
      for (int i = 0; i < 2; ++i) {
        engine::Entity& cam = s.CreateEntity("AnimatedCamera" + std::to_string(i));
        cam.AddComponent<engine::AnimationStateMachine>();
        cam.SetActive(false);
        engine::Entity& fx = s.CreateEntity("BloodEffect" + std::to_string(i));
        fx.SetActive(false);
        hud.ui->AnimatedCameras.push_back(&cam);
        hud.ui->BloodEffect.push_back(&fx);
        if (i == 1) {
          closeUp = &cam;
          blood = &fx;
        }
      }
    });
    Steps(1);
  }

  // The parent matters for food: the dispatcher records the parent of a food volume as the
  // carcass.
  engine::Entity& Tagged(const std::string& name, const std::string& tag, engine::Entity* parent = nullptr) {
    engine::Entity& e = rt().scenes().activeScene()->CreateEntity(name, parent);
    e.SetTag(tag);
    return e;
  }
  // The tag decides whether it can be caught. It is placed away from the origin, so finding it at
  // the jaw later shows that the catch moved it. It has a collider and an animator because a catch
  // disables both.
  engine::Entity& Prey(const std::string& tag) {
    engine::Entity& p = Tagged(tag, tag);
    p.transform().SetPosition({0.0f, 0.0f, 5.0f});
    p.AddComponent<engine::CapsuleCollider>();
    p.AddComponent<engine::AnimationStateMachine>();
    return p;
  }
};

TEST_F(TriggerDispatch, WaterShowsTheDrinkButtonAndLeavingHidesItAtOnce) {
  engine::Entity& water = Tagged("Water", "Water");
  dispatch->OnTriggerEnter(water);
  EXPECT_TRUE(drinkButton->activeSelf());
  dispatch->OnTriggerExit(water);
  EXPECT_FALSE(drinkButton->activeSelf());
  dispatch->OnTriggerEnter(water);
  EXPECT_TRUE(drinkButton->activeSelf());
}

TEST_F(TriggerDispatch, FoodRecordsTheCarcassAndTheEatButtonGoesFourSecondsAfterTheFirstEntry) {
  engine::Entity& carcass = Tagged("Zebra", "Enemy");
  engine::Entity& food = Tagged("Food", "Food", &carcass);
  dispatch->OnTriggerEnter(food);
  EXPECT_EQ(TriggerCheck::DeadAnimal.Get(), &carcass);
  EXPECT_EQ(TriggerCheck::FoodCollider.Get(), &food);
  EXPECT_TRUE(eatButton->activeSelf());
  Seconds(1.0);
  dispatch->OnTriggerExit(food);  // leaving does not hide it
  EXPECT_TRUE(eatButton->activeSelf());
  // This second entry, at one second, shows that the timer is not restarted: the button is still
  // there at 3.96 seconds and gone at 4.06, counted from the first entry, where a restart would
  // keep it until 5.
  dispatch->OnTriggerEnter(food);
  EXPECT_EQ(TriggerCheck::DeadAnimal.Get(), &carcass);
  Seconds(2.96);
  EXPECT_TRUE(eatButton->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(eatButton->activeSelf());
}

TEST_F(TriggerDispatch, TheLastFoodVolumeEnteredIsTheOneEaten) {
  engine::Entity& a = Tagged("Zebra", "Enemy");
  engine::Entity& b = Tagged("Deer", "Enemy");
  engine::Entity& foodA = Tagged("FoodA", "Food", &a);
  engine::Entity& foodB = Tagged("FoodB", "Food", &b);
  dispatch->OnTriggerEnter(foodA);
  dispatch->OnTriggerEnter(foodB);
  EXPECT_EQ(TriggerCheck::DeadAnimal.Get(), &b);
  // Eat works on the carcass recorded last: the deer goes to the jaw and its food volume is
  // switched off, while the zebra stays without a parent.
  lion.c->Eat();
  EXPECT_EQ(b.parent(), lion.jaw);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_FALSE(foodB.activeSelf());
}

TEST_F(TriggerDispatch, FirstTriggerCompletesTaskOneAndHomeChecksTaskTwo) {
  engine::Entity& first = Tagged("Checkpoint", "FirstTrigger");
  // Completing the first task also switches on the second trigger, which SetUp left inactive.
  dispatch->OnTriggerEnter(first);
  EXPECT_TRUE(objectives->Obj1);
  EXPECT_TRUE(secondTrigger->activeSelf());
  dispatch->OnTriggerEnter(Tagged("Home", "Home"));
  EXPECT_TRUE(objectives->Obj2);
}

TEST_F(TriggerDispatch, OtherTagsDoNothing) {
  dispatch->OnTriggerEnter(Tagged("Rock", "Untagged"));
  dispatch->OnTriggerEnter(Tagged("Cube", "FollowCube"));
  EXPECT_FALSE(drinkButton->activeSelf());
  EXPECT_FALSE(eatButton->activeSelf());
  EXPECT_FALSE(objectives->Obj1);
  EXPECT_FALSE(TriggerCheck::DeadAnimal);
}

TEST_F(TriggerDispatch, TutorialTagsWithoutATutorialAreIgnored) {
  for (const char* tag : {"TutorialTriggerOne", "TutorialTriggerTwo", "TutorialTriggerThree", "FlyTrigger1",
                          "FlyTrigger2", "FlyTrigger3", "TutorialFinish"}) {
    dispatch->OnTriggerEnter(Tagged(tag, tag));
  }
  // There is no value to compare; getting here without a crash is the pass.
  SUCCEED();
}

TEST_F(TriggerDispatch, ARabbitIsCaughtCarriedShownInCloseUpAndGoneFourSecondsLater) {
  engine::Entity& rabbit = Prey("Rabbit");
  // The catch ends by destroying the rabbit, so the plain reference must not be used after that;
  // the Ref can still be asked whether it is alive.
  const engine::Ref<engine::Entity> rabbitRef(&rabbit);
  // Below full health, so that the healing can be seen: 40 rises to 90 once the close-up ends.
  lion.health->HitPoints = 40;
  dispatch->OnCollisionEnter(rabbit);
  EXPECT_FALSE(rabbit.GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_FALSE(rabbit.GetComponent<engine::AnimationStateMachine>()->enabled());
  EXPECT_EQ(rabbit.parent(), lion.jaw);
  EXPECT_NEAR(glm::length(rabbit.transform().position() - lion.jaw->transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(lion.body->triggerCount("Eat"), 1);
  EXPECT_EQ(Played("Eating"), 1);
  EXPECT_EQ(Played("RabbitSound"), 1);
  EXPECT_TRUE(closeUp->activeSelf());
  // The camera's animator is off while the close-up shows and on again once it is over.
  EXPECT_FALSE(closeUp->GetComponent<engine::AnimationStateMachine>()->enabled());
  EXPECT_TRUE(blood->activeSelf());
  EXPECT_FALSE(hud.abilityButtons->activeSelf());
  EXPECT_FALSE(hud.joyStick->activeSelf());
  EXPECT_FALSE(hud.ui->AnimatedCameras[0]->activeSelf());

  // The stops at 3.96 and 4.02 seconds bracket the moment when the rabbit goes, the camera and
  // blood are hidden, the controls return and the health rises.
  Seconds(3.96);
  EXPECT_TRUE(rabbitRef.Alive());
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 40.0f);
  Seconds(0.06);
  EXPECT_FALSE(rabbitRef.Alive());
  EXPECT_FALSE(closeUp->activeSelf());
  EXPECT_TRUE(closeUp->GetComponent<engine::AnimationStateMachine>()->enabled());
  EXPECT_FALSE(blood->activeSelf());
  EXPECT_TRUE(hud.abilityButtons->activeSelf());
  EXPECT_TRUE(hud.joyStick->activeSelf());
  // The healing of a catch follows the close-up, not a kill.
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 90.0f);
  EXPECT_EQ(GameManager::EnemyKilled, 0);
  // These stops fall at 6.98 and 7.04 seconds, so the health text goes about three seconds after
  // the healing.
  Seconds(2.96);
  EXPECT_TRUE(hud.healthText->activeSelf());
  Seconds(0.06);
  EXPECT_FALSE(hud.healthText->activeSelf());
}

TEST_F(TriggerDispatch, AChickenPlaysItsOwnSoundAndAtFullHealthOnlyTheBarIsRefreshedAfterSevenSeconds) {
  engine::Entity& chicken = Prey("Chicken");
  dispatch->OnCollisionEnter(chicken);
  EXPECT_EQ(Played("ChickenSound"), 1);
  EXPECT_EQ(Played("RabbitSound"), 0);
  EXPECT_EQ(lion.body->triggerCount("Eat"), 1);
  // With 100 points already there is nothing to heal, so the text is hidden at this stop and only
  // the bar comes on, between 6.9 and 7.1 seconds after the catch.
  Seconds(6.9);
  EXPECT_FALSE(lion.healthFill->entity().activeSelf());
  EXPECT_FALSE(hud.healthText->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(lion.healthFill->entity().activeSelf());
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 100.0f);
}

TEST_F(TriggerDispatch, BumpingIntoOtherAnimalsCatchesNothing) {
  // Built exactly like the rabbit apart from the name and tag, so it has the collider and animator
  // a catch would disable.
  engine::Entity& zebra = Prey("Enemy");
  dispatch->OnCollisionEnter(zebra);
  EXPECT_EQ(zebra.parent(), nullptr);
  EXPECT_TRUE(zebra.GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(lion.body->triggerCount("Eat"), 0);
}

TEST_F(TriggerDispatch, ACatchWithoutACloseUpForThisLionStillWorks) {
  // The camera and effect lists hold entries 0 and 1, so 5 lies outside both. The catch must do
  // without the close-up yet still hide the joystick, remove the rabbit and give the joystick
  // back.
  MainMenu::selectedPlayer = 5;  // no camera entry for it
  engine::Entity& rabbit = Prey("Rabbit");
  const engine::Ref<engine::Entity> rabbitRef(&rabbit);
  dispatch->OnCollisionEnter(rabbit);
  EXPECT_FALSE(hud.joyStick->activeSelf());
  Seconds(4.1);
  EXPECT_FALSE(rabbitRef.Alive());
  EXPECT_TRUE(hud.joyStick->activeSelf());
}

}  // namespace
