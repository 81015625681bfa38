// A fresh runtime per test for the animals and the level flow: a stand-in lion (a
// transform tagged "Player" with its "FollowCube"), animals built from their parts the
// way the prefab wires them, the interface manager's pop-ups, and a level checker.
// Frames are exactly one fixed step (0.02 s) long, so step counts are exact. There is
// no navigation mesh, so agents walk straight towards their destinations.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/animals/Brask_Bullet.h"
#include "game/animals/Brask_Health.h"
#include "game/animals/EnemyAI.h"
#include "game/animals/LionesFollow.h"
#include "game/audio/AudioManager.h"
#include "game/audio/DefaultSounds.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/state/GameStatics.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/prefabs/AnimalPrefab.h"

// Handles to one built animal. The pointers own nothing: the entity and its parts belong to the
// scene and must not be used after it is reset or replaced. strikeBox stays null for an animal
// that is not wild.
struct TestAnimal {
  engine::Entity* entity = nullptr;
  EnemyAI* ai = nullptr;
  engine::NavigationAgent* agent = nullptr;
  engine::AnimationStateMachine* anim = nullptr;
  engine::PhysicsBody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  engine::AudioSource* call = nullptr;
  engine::MinimapMarker* marker = nullptr;
  Brask_Health* health = nullptr;
  engine::Entity* strikeBox = nullptr;
};

// Handles to the pop-ups wired into the interface manager, likewise owned by the scene.
struct TestUi {
  GameUIManager* ui = nullptr;
  engine::Entity* killPopup = nullptr;
  engine::Text* killText = nullptr;
  engine::Entity* taskDetail = nullptr;
  engine::Text* taskDetailText = nullptr;
  engine::Entity* taskButton2 = nullptr;
};

struct AnimalFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  // Length of every frame the fixture runs, in seconds.
  static constexpr float kStep = 0.02f;

  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  // Puts the process-wide state back to a known start: runtime, input, preferences, log, random
  // numbers and game statics. It runs before and after each test so that nothing leaks to the
  // next. It does not clear the scene pointer, so a test that calls it midway must call Load again
  // before using the other helpers.
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::Input::Reset();
    // Preferences live in memory, so a mode set by one test is not written to disk.
    engine::PrefStore::OpenInMemory();
    engine::Log::ClearMemory();
    // A fixed seed makes wandering and other random choices repeat from run to run.
    engine::Random::Seed(1);
    game::ResetGameStatics();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  // Registers the builder as scene 0 and loads it at once, without a frame in between. Call this
  // first: Lion, Animal and Ui all create their entities in the scene it stores. With no argument
  // the scene is empty.
  engine::Scene& Load(std::function<void(engine::Scene&)> build = [](engine::Scene&) {}) {
    rt().scenes().Register(
        0, {"test", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt().scenes().LoadSceneImmediately(0);
    scene = rt().scenes().activeScene();
    return *scene;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(kStep);
  }
  // Rounds to the nearest whole step: 0.44 s is 22 frames and 1.4 s is 70. A time that is not a
  // multiple of 0.02 s can be off by half a step.
  void Seconds(double s) { Steps(static_cast<int>(std::lround(s / kStep))); }

  // The stand-in lion: a transform tagged "Player", with the point a companion follows.
  engine::Entity& Lion(const engine::Vec3& at) {
    engine::Entity& e = scene->CreateEntity("Lion");
    e.SetTag("Player");
    e.transform().SetPosition(at);
    // A child of the lion, so it moves along when a test moves the lion.
    engine::Entity& cube = scene->CreateEntity("FollowCube", &e);
    cube.SetTag("FollowCube");
    return e;
  }

  // An animal at `at`, built inactive and switched on the way a level world is.
  TestAnimal Animal(bool wild, const engine::Vec3& at = engine::Vec3(0.0f),
                    const std::string& kind = "Zebra") {
    TestAnimal a;
    engine::Entity& e = scene->CreateEntity(kind);
    // The entity stays off until everything below is wired, so the animal never runs half built.
    e.SetActive(false);
    e.SetTag("Enemy");
    e.transform().SetPosition(at);
    a.entity = &e;
    a.body = &e.AddComponent<engine::PhysicsBody>();
    // The navigation agent moves the animal, so physics must neither push it nor let it fall.
    a.body->isKinematic = true;
    a.body->useGravity = false;
    a.capsule = &e.AddComponent<engine::CapsuleCollider>(0.5f, 1.5f, engine::Vec3(0, 0.75f, 0));
    a.agent = &e.AddComponent<engine::NavigationAgent>();
    a.call = &e.AddComponent<engine::AudioSource>();
    a.call->SetClip(engine::ClipLibrary::Get().Find(engine::clips::kZebraCall));
    a.health = &e.AddComponent<Brask_Health>();
    a.anim = &e.AddComponent<engine::AnimationStateMachine>();
    scenes::prefabs::DeclareAnimalParameters(*a.anim);
    a.marker = &e.AddComponent<engine::MinimapMarker>(engine::MarkerKind::Prey);
    a.ai = &e.AddComponent<EnemyAI>();
    EnemyAI& ai = *a.ai;
    ai.EnemyNameString = kind;
    ai.EnemyRunSpeed = 6;
    ai.EnemyWalkSpeed = 1.5f;
    ai.WildAnimal = wild;
    ai._agent = a.agent;
    ai._anim = a.anim;
    ai.StopDistance = 2;
    ai.DamageRate = 12;
    // Only wild animals can strike. Their strike box is a trigger on a child entity and starts
    // switched off; the AI gets a pointer to it so that it can switch it on during an attack.
    if (wild) {
      engine::Entity& box = scene->CreateEntity("AttackTrigger", &e);
      box.SetTag("Enemy");
      box.AddComponent<engine::BoxCollider>(engine::Vec3(1.0f)).isTrigger = true;
      box.AddComponent<Brask_Bullet>();
      box.SetActive(false);
      ai.attackTrigger = &box;
      a.strikeBox = &box;
    }
    // The listener holds a reference it can test instead of a bare pointer, so a death reported
    // after the AI is gone does nothing.
    engine::Ref<EnemyAI> ref(&ai);
    // This link is what turns damage into a death: the health component raises OnDeath and the
    // AI's Die does the rest. Without it ApplyDamage would leave the AI running.
    a.health->OnDeath.AddListener([ref](Brask_Health&) {
      if (EnemyAI* x = ref.Get()) x->Die();
    });
    e.SetActive(true);
    return a;
  }

  // Builds the pop-ups hidden, then hands them to the manager. The texts are children of their
  // panels, so they show and hide with them.
  TestUi Ui() {
    TestUi u;
    engine::Entity& e = scene->CreateEntity("GameUIManager");
    u.ui = &e.AddComponent<GameUIManager>();
    u.killPopup = &scene->CreateEntity("killTextContainer");
    u.killText = &scene->CreateEntity("KillText", u.killPopup).AddComponent<engine::Text>();
    u.killPopup->SetActive(false);
    u.taskDetail = &scene->CreateEntity("TaskDetailPanel");
    u.taskDetailText = &scene->CreateEntity("TaskdetailsText", u.taskDetail).AddComponent<engine::Text>();
    u.taskDetail->SetActive(false);
    u.taskButton2 = &scene->CreateEntity("TaskButton2");
    u.taskButton2->SetActive(false);
    u.ui->killTextContainer = u.killPopup;
    u.ui->KillText = u.killText;
    u.ui->TaskDetailPanel = u.taskDetail;
    u.ui->TaskdetailsText = u.taskDetailText;
    u.ui->TaskButton2 = u.taskButton2;
    return u;
  }

  // Static and given its scene, so it can also be called from within a builder passed to Load.
  static void BuildSounds(engine::Scene& s) {
    s.CreateEntity("AudioManager").AddComponent<AudioManager>().sounds = DefaultSounds::Make();
  }

  // The scene of the last Load; null before the first one.
  engine::Scene* scene = nullptr;
};
