// A fresh runtime per test with a small lion: the controller with its body and wings
// machines (declaring the lion's parameters), health, damage boxes, effects, jaw, an
// altitude slider, and an interface manager holding the groups the lion shows and
// hides. Frames are exactly one fixed step (0.02 s) long, so step counts are exact.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/animals/Brask_Bullet.h"
#include "game/animals/Brask_Health.h"
#include "game/animals/Brask_HealthBar.h"
#include "game/audio/AudioManager.h"
#include "game/audio/DefaultSounds.h"
#include "game/hud/GameUIManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/TriggerCheck.h"
#include "game/state/GameStatics.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

struct TestLion {
  engine::Entity* entity = nullptr;
  BlendTreeController* c = nullptr;
  engine::AnimationStateMachine* body = nullptr;
  engine::AnimationStateMachine* wings = nullptr;
  engine::PhysicsBody* rb = nullptr;
  engine::BoxCollider* feet = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* staminaBar = nullptr;
  Brask_Health* health = nullptr;
  Brask_HealthBar* healthBar = nullptr;
  engine::Image* healthFill = nullptr;
  engine::AudioSource* attackSound = nullptr;
  engine::Entity* claw = nullptr;
  engine::Entity* fire = nullptr;
  engine::Entity* fireFx = nullptr;
  engine::Entity* flying = nullptr;
  engine::Entity* jaw = nullptr;
};

struct TestHud {
  GameUIManager* ui = nullptr;
  engine::Entity* attackButtons = nullptr;
  engine::Entity* flyingPanel = nullptr;
  engine::Entity* healthText = nullptr;
  engine::Text* healthIncrease = nullptr;
  engine::Entity* joyStick = nullptr;
  engine::Entity* abilityButtons = nullptr;
};

struct LionFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  static constexpr float kStep = 0.02f;

  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::PrefStore::OpenInMemory();
    engine::Log::ClearMemory();
    game::ResetGameStatics();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  engine::Scene& Load(std::function<void(engine::Scene&)> build) {
    rt().scenes().Register(
        0, {"test", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt().scenes().LoadSceneImmediately(0);
    return *rt().scenes().activeScene();
  }
  // One frame of exactly one fixed step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(kStep);
  }
  void Seconds(double s) { Steps(static_cast<int>(std::lround(s / kStep))); }
  static void Axis(const char* name, float v) { engine::Input::SetAxisOverride(name, v); }

  // Game time of the last frame: what a sequence started now counts its waits from.
  static double Now() { return engine::Time::time(); }
  // Steps until `cond` holds and returns the game time since `since` (-1 after `limit`).
  double When(const std::function<bool()>& cond, double since, double limit = 10.0) {
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (cond()) return Now() - since;
      Steps(1);
    }
    return cond() ? Now() - since : -1.0;
  }
  // A wait ends on the first frame at or after its time, so each wait in a chain may
  // come up to one frame late: `waits` chained waits end within that many frames.
  static void ExpectAt(double actual, double expected, int waits = 1) {
    EXPECT_GE(actual, expected - 1e-6);
    EXPECT_LE(actual, expected + waits * kStep + 1e-6);
  }

  // The sound registry with the game's sounds; Played() counts the starts of one.
  static void BuildSounds(engine::Scene& s) {
    s.CreateEntity("AudioManager").AddComponent<AudioManager>().sounds = DefaultSounds::Make();
  }
  static int Played(const char* name) {
    AudioManager* a = AudioManager::instance.Get();
    Sound* sound = a ? a->Find(name) : nullptr;
    engine::AudioSource* src = sound ? sound->source.Get() : nullptr;
    return src ? src->playCount() : -1;
  }

  static TestHud BuildHud(engine::Scene& s) {
    TestHud h;
    engine::Entity& e = s.CreateEntity("GameUIManager");
    h.ui = &e.AddComponent<GameUIManager>();
    h.attackButtons = &s.CreateEntity("AttackButtons");
    h.flyingPanel = &s.CreateEntity("FlyingSlider");
    h.flyingPanel->SetActive(false);
    h.healthText = &s.CreateEntity("HealthTextContainer");
    h.healthText->SetActive(false);
    h.healthIncrease = &s.CreateEntity("HealthIncreaseText").AddComponent<engine::Text>();
    h.joyStick = &s.CreateEntity("JoyStick");
    h.abilityButtons = &s.CreateEntity("AbilityButtons");
    h.ui->AttackButtons = h.attackButtons;
    h.ui->FlyingSlider = h.flyingPanel;
    h.ui->HealthTextContainer = h.healthText;
    h.ui->HealthIncreaseText = h.healthIncrease;
    h.ui->JoyStick = h.joyStick;
    h.ui->AbilityButtons = h.abilityButtons;
    return h;
  }

  static TestLion BuildLion(engine::Scene& s) {
    TestLion l;
    engine::Entity& e = s.CreateEntity("Lion");
    e.SetTag("Player");
    l.entity = &e;
    l.rb = &e.AddComponent<engine::PhysicsBody>();
    l.rb->useGravity = false;
    l.rb->freezeRotation = true;
    l.feet = &e.AddComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    l.feet->isTrigger = true;
    l.attackSound = &e.AddComponent<engine::AudioSource>();
    l.attackSound->SetClip(engine::ClipLibrary::Get().Find(engine::clips::kClawSwipe));
    l.health = &e.AddComponent<Brask_Health>();
    l.body = &e.AddComponent<engine::AnimationStateMachine>();
    for (const char* f : {"vertical", "horizontal"}) l.body->DeclareFloat(f);
    for (const char* b : {"FlyEnd", "Death"}) l.body->DeclareBool(b);
    for (const char* t :
         {"Jump", "Fly", "ClawAttack", "RightAttack", "LeftAttack", "FireAttack", "Eat", "Drink"}) {
      l.body->DeclareTrigger(t);
    }
    l.c = &e.AddComponent<BlendTreeController>();
    e.AddComponent<TriggerCheck>();

    engine::Entity& wings = s.CreateEntity("Wings", &e);
    l.wings = &wings.AddComponent<engine::AnimationStateMachine>();
    l.wings->DeclareBool("fly");

    engine::Entity& slider = s.CreateEntity("AltitudeSlider");
    l.slider = &slider.AddComponent<engine::Slider>(0.0f, 100.0f, 50.0f);
    l.staminaBar = &s.CreateEntity("StaminaBar").AddComponent<engine::Image>();

    engine::Entity& bar = s.CreateEntity("HealthBar");
    l.healthBar = &bar.AddComponent<Brask_HealthBar>();
    engine::Entity& panel = s.CreateEntity("HealthBarPanel", &bar);
    l.healthFill = &panel.AddComponent<engine::Image>();
    panel.SetActive(false);
    l.healthBar->panel = &panel;
    l.healthBar->healthBar = l.healthFill;

    const auto hidden = [&](const char* name) -> engine::Entity& {
      engine::Entity& c = s.CreateEntity(name, &e);
      c.SetActive(false);
      return c;
    };
    l.claw = &hidden("EnemyDamageBox");
    l.claw->SetTag("Bullet");
    l.claw->AddComponent<Brask_Bullet>();
    l.fire = &hidden("EnemyFireDamageBox");
    l.fire->SetTag("Bullet");
    l.fire->AddComponent<Brask_Bullet>();
    l.fireFx = &hidden("FireParticle");
    l.fireFx->AddComponent<engine::ParticleEffect>(engine::ParticlePreset::FireBreath, false);
    l.flying = &hidden("flyingparticles");
    l.jaw = &s.CreateEntity("LionJaw", &e);
    l.jaw->transform().SetLocalPosition({0.0f, 1.0f, 1.5f});

    BlendTreeController& c = *l.c;
    c.bodyStateMachine = l.body;
    c._BoxVolume = l.feet;
    c.flyingparticles = l.flying;
    c.horizontalSpeed = 10;
    c.VerticalSpeed = 10;
    c.FlyingSlider = l.slider;
    c.Wings = &wings;
    c.MaxStamina = 100;
    c.SReduceSpeed = 10;
    c.StaminaBar = l.staminaBar;
    c.EnemyDamageBox = l.claw;
    c.EnemyFireDamageBox = l.fire;
    c.FireParticle = l.fireFx;
    c.LionJaw = l.jaw;
    c.BraskHealthBar = l.healthBar;
    c.LionDamage = 25;
    return l;
  }
};
