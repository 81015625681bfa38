// The animal prefab as the scene builds it: tags, parts, the wiring of its health to
// its death, the carcass volume, the strike box of wild animals, and the companions.
#include "game/animals/Brask_HealthBar.h"
#include "scenes/prefabs/AnimalPrefab.h"
#include "tests/game/AnimalFixture.h"

namespace {

// Builds animals and companions with the prefab functions and checks the parts that come back.
// SetUp reads the animal table before each test; Make looks a kind up there and builds it at the
// origin of the fixture's scene, so Load has to come before Make. Tests that look at running
// behaviour then take a step to let start-up happen, while others check the parts just as they
// were built.
struct Prefab : AnimalFixture {
  scenes::prefabs::AnimalDataResult animals;
  void SetUp() override {
    AnimalFixture::SetUp();
    animals = scenes::prefabs::LoadAnimals(std::string(PROWL_SOURCE_DIR) + "/data/animals.toml");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks up kinds in a
    // table that failed to load.
    ASSERT_TRUE(animals.ok()) << animals.error;
  }
  // The kind must be spelled as in the table. The entity is named after it with a "1" added, so
  // "Zebra" builds an entity called "Zebra1", while the name shown to the player stays "Zebra".
  scenes::prefabs::AnimalParts Make(const char* kind, engine::Entity* parent = nullptr) {
    const scenes::prefabs::AnimalSpec* spec = animals.Find(kind);
    EXPECT_NE(spec, nullptr) << kind;
    return scenes::prefabs::BuildAnimal(*scene, *spec, parent, {0, 0, 0}, 0.0f, std::string(kind) + "1");
  }
};

TEST_F(Prefab, APreyAnimalIsAnEnemyWithHealthLabelMarkerAndAHiddenCarcassVolume) {
  Load();
  Ui();
  scenes::prefabs::AnimalParts z = Make("Zebra");
  Steps(1);
  EXPECT_EQ(z.root->tag(), "Enemy");
  EXPECT_EQ(z.ai->EnemyNameString, "Zebra");
  EXPECT_FALSE(z.ai->WildAnimal);
  EXPECT_EQ(z.strikeBox, nullptr);
  EXPECT_EQ(z.label->text(), "Zebra");
  EXPECT_NE(z.root->GetComponent<engine::PhysicsBody>(), nullptr);
  EXPECT_TRUE(z.root->GetComponent<engine::PhysicsBody>()->isKinematic);
  EXPECT_NE(z.root->GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_NE(z.root->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_NE(z.marker, nullptr);
  ASSERT_NE(z.food, nullptr);
  EXPECT_EQ(z.food->tag(), "Food");
  EXPECT_EQ(z.food->parent(), z.root);  // the lion eats the food volume's parent
  EXPECT_FALSE(z.food->activeSelf());
  // Parameters are found by name and kind, so renaming one or turning a bool into a trigger fails
  // here.
  for (const char* b : {"Walk", "Run"}) EXPECT_TRUE(z.anim->HasParameter(b, engine::AnimParameterKind::Bool));
  for (const char* t : {"Idle", "Attack", "Death"}) {
    EXPECT_TRUE(z.anim->HasParameter(t, engine::AnimParameterKind::Trigger));
  }
}

TEST_F(Prefab, ItsHealthRunningOutKillsItAndOpensTheCarcass) {
  Load();
  TestUi ui = Ui();
  scenes::prefabs::AnimalParts z = Make("Zebra");
  Steps(1);
  z.health->ApplyDamage(25);
  EXPECT_TRUE(z.healthBar->panel->activeSelf());
  // No step runs between this blow and the checks below, so the whole chain from health to death,
  // kill count and carcass has to finish inside ApplyDamage.
  z.health->ApplyDamage(1000);
  EXPECT_EQ(z.ai->_currentState, EnemyAI::enemyStates::Die);
  EXPECT_EQ(GameManager::EnemyKilled, 1);
  EXPECT_EQ(ui.killText->text(), "Kill+ 1");
  EXPECT_TRUE(z.food->activeSelf());
  EXPECT_FALSE(z.root->GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(z.anim->triggerCount("Death"), 1);
}

TEST_F(Prefab, AWildAnimalCarriesAHiddenStrikeBoxTaggedEnemy) {
  Load();
  scenes::prefabs::AnimalParts h = Make("Hyena");
  Steps(1);
  EXPECT_TRUE(h.ai->WildAnimal);
  ASSERT_NE(h.strikeBox, nullptr);
  EXPECT_EQ(h.ai->attackTrigger.Get(), h.strikeBox);
  // The tag decides whom the box hurts: an "Enemy" box damages the lion but leaves other animals
  // unharmed.
  EXPECT_EQ(h.strikeBox->tag(), "Enemy");
  EXPECT_FALSE(h.strikeBox->activeSelf());
  EXPECT_NE(h.strikeBox->GetComponent<Brask_Bullet>(), nullptr);
  EXPECT_GT(h.ai->DamageRate, 0);
}

TEST_F(Prefab, SmallPreyIsCaughtNotStruck) {
  Load();
  for (const char* kind : {"Rabbit", "Chicken"}) {
    scenes::prefabs::AnimalParts p = Make(kind);
    // Small prey carries its own kind as its tag, so a search for "Enemy" does not return it.
    EXPECT_EQ(p.root->tag(), kind);
    EXPECT_EQ(p.food, nullptr);
    EXPECT_NE(p.ai, nullptr);  // the catch switches its behaviour off
  }
}

TEST_F(Prefab, AnAnimalIsLiveOnlyWithItsWorld) {
  Load();
  engine::Entity& world = scene->CreateEntity("Level3");
  // The parent is switched off before the animals are built under it, so the first search must
  // come back empty even though both entities exist.
  world.SetActive(false);
  Make("Goat", &world);
  Make("Wolf", &world);
  Steps(1);
  std::vector<engine::Entity*> live;
  scene->FindAllWithTag("Enemy", live);
  EXPECT_TRUE(live.empty());
  world.SetActive(true);
  Steps(1);
  scene->FindAllWithTag("Enemy", live);
  // Two hits are the goat and the wolf themselves. The strike box carries the same tag, so leaving
  // it switched on would make three.
  EXPECT_EQ(live.size(), 2u);  // the wolf's strike box is off between strikes
}

TEST_F(Prefab, CompanionsWaitWithTheirFollowerOff) {
  Load();
  for (scenes::prefabs::CompanionKind kind :
       {scenes::prefabs::CompanionKind::Mate, scenes::prefabs::CompanionKind::Cub}) {
    scenes::prefabs::CompanionParts c =
        scenes::prefabs::BuildCompanion(*scene, kind, nullptr, {0, 0, 0}, 0.0f);
    EXPECT_EQ(c.root->name(), kind == scenes::prefabs::CompanionKind::Mate ? "Mate" : "CuB");
    // With the "Enemy" tag a companion would be counted among the animals by searches like the one
    // in the test above.
    EXPECT_NE(c.root->tag(), "Enemy");
    EXPECT_FALSE(c.follower->enabled());
    EXPECT_GT(c.follower->FollowRange, 8.0f);
    EXPECT_TRUE(c.anim->HasParameter("Run", engine::AnimParameterKind::Bool));
  }
}

}  // namespace
