// Contact starts between solid colliders: reported once per contact start to both
// sides (and to the body's entity when the collider sits on a child), never for pairs
// where nothing is pushed, and safe against callbacks that destroy what they touch.
#include "PhysicsFixture.h"

using engine::Entity;
using engine::PhysicsBody;
using engine::Vec3;

namespace {

Entity& Ball(PhysicsFixture& f, const std::string& name, const Vec3& at, bool kinematic = false) {
  Entity& e = f.Make(name, at);
  auto& b = e.AddComponent<PhysicsBody>();
  b.isKinematic = kinematic;
  e.AddComponent<engine::SphereCollider>(0.5f);
  e.AddComponent<ContactRecorder>();
  return e;
}

TEST_F(PhysicsFixture, RestingOnABoxIsOneContactStart) {
  Entity& floor = Make("Floor", Vec3(0, -0.5f, 0));
  floor.AddComponent<engine::BoxCollider>(Vec3(10, 1, 10));
  floor.AddComponent<ContactRecorder>();
  Entity& ball = Ball(*this, "Ball", Vec3(0, 2, 0));
  Steps(150);
  EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Floor hit Ball/Untagged", "Ball hit Floor/Untagged"}));
  ball.transform().SetPosition(Vec3(0, 2, 0));  // lifted: it falls and lands again
  Steps(100);
  EXPECT_EQ(ContactLog().size(), 4u);
}

TEST_F(PhysicsFixture, ContactOnAChildColliderReachesTheBodyToo) {
  Entity& floor = Make("Floor", Vec3(0, -0.5f, 0));
  floor.AddComponent<engine::BoxCollider>(Vec3(10, 1, 10));
  Entity& lion = Make("Lion", Vec3(0, 1, 0), "Player");
  lion.AddComponent<PhysicsBody>().freezeRotation = true;
  lion.AddComponent<ContactRecorder>();
  Entity& feet = Make("Feet", Vec3(0, 0.3f, 0), "Untagged", &lion);
  feet.AddComponent<engine::BoxCollider>(Vec3(0.6f));
  feet.AddComponent<ContactRecorder>();
  Steps(100);
  EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Feet hit Floor/Untagged", "Lion hit Floor/Untagged"}));
  EXPECT_NEAR(lion.transform().position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsFixture, KinematicAgainstStaticReportsNoContact) {
  Entity& wall = Make("Wall", Vec3(0));
  wall.AddComponent<engine::BoxCollider>(Vec3(2));
  wall.AddComponent<ContactRecorder>();
  Ball(*this, "Deer", Vec3(0.5f, 0, 0), /*kinematic=*/true);
  Ball(*this, "Goat", Vec3(-0.5f, 0, 0), /*kinematic=*/true);
  Steps(5);
  EXPECT_TRUE(ContactLog().empty());
}

TEST_F(PhysicsFixture, PushedBodyRunningIntoAKinematicOneReportsIt) {
  Entity& rabbit = Ball(*this, "Rabbit", Vec3(3, 10, 0), /*kinematic=*/true);
  rabbit.SetTag("Rabbit");
  Entity& lion = Ball(*this, "Lion", Vec3(0, 10, 0));
  lion.SetTag("Player");
  auto& body = *lion.GetComponent<PhysicsBody>();
  body.useGravity = false;
  body.SetVelocity(Vec3(5, 0, 0));
  Steps(40);
  EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Rabbit hit Lion/Player", "Lion hit Rabbit/Rabbit"}));
  EXPECT_NEAR(rabbit.transform().position().x, 3.0f, 1e-5f) << "nothing pushes a kinematic body";
}

// The catch: the lion's callback destroys the animal it touched at once; the animal's
// own callback for the same contact does not run and nothing is left pointing at it.
TEST_F(PhysicsFixture, CallbackDestroyingTheOtherEndsThePair) {
  struct Catcher : engine::Component {
    void OnCollisionEnter(Entity& other) override {
      ContactLog().push_back("caught " + other.name());
      engine::DestroyImmediate(other);
    }
  };
  Entity& lion = Make("Lion", Vec3(0, 10, 0), "Player");
  auto& body = lion.AddComponent<PhysicsBody>();
  body.useGravity = false;
  lion.AddComponent<engine::SphereCollider>(0.5f);
  lion.AddComponent<Catcher>();
  Ball(*this, "Rabbit", Vec3(1.5f, 10, 0), /*kinematic=*/true);
  body.SetVelocity(Vec3(5, 0, 0));
  Steps(30);
  EXPECT_EQ(ContactLog(), (std::vector<std::string>{"caught Rabbit"}));
  EXPECT_EQ(world().bodyCount(), 1);
  EXPECT_EQ(world().contactCount(), 0);
}

}  // namespace

namespace {

// A body kept across scene loads goes on in the world of the scene it now lives in.
TEST_F(PhysicsFixture, BodyKeptAcrossLoadsMovesToItsNewWorld) {
  Entity& keeper = Make("Keeper", Vec3(0, 100, 0));
  keeper.AddComponent<PhysicsBody>();
  keeper.AddComponent<engine::SphereCollider>(0.5f);
  engine::DontDestroyOnLoad(keeper);
  Steps(1);
  engine::Runtime::Get().scenes().LoadScene(0);
  Steps(2);  // the load happens at the end of the first
  engine::Scene& persistent = engine::Runtime::Get().scenes().persistentScene();
  auto* moved = persistent.FindService<engine::PhysicsWorld>();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->bodyCount(), 1);
  EXPECT_EQ(moved->colliderCount(), 1);
  const float y = keeper.transform().position().y;
  Steps(5);
  EXPECT_LT(keeper.transform().position().y, y) << "still falls";
}

}  // namespace
