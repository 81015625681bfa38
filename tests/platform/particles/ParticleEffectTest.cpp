/*
 * Runs particle effects through whole runtime frames and checks when they emit, how long particles
 * live and that the pool keeps its size. Each test calls Make for a new scene with one effect
 * entity, advances it with Frames at 1/60 s and reads the effect's state back. Make also stores
 * the entity and effect pointers, which are good until the runtime is reset by another Make or by
 * TearDown. A parameterised fixture on top of the same helpers puts every listed preset through
 * one common check.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleEffect.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ParticleEffectTest : public ::testing::Test {
 protected:
  // Builds a scene with one effect entity, inactive or active as asked.
  ParticleEffect& Make(ParticleSettings s, bool playOnAwake, bool active) {
    Runtime::Reset();
    auto& rt = Runtime::Get();
    rt.SetDeterministic(true);
    // The settings are copied into the builder, but playOnAwake and active are captured by
    // reference. The builder may therefore run only while Make is on the stack, as it does in the
    // immediate load below.
    rt.scenes().Register(0, {"fx", nullptr, [&, s](Scene& sc, const std::shared_ptr<void>&) {
                               entity_ = &sc.CreateEntity("Fire");
                               effect_ = &entity_->AddComponent<ParticleEffect>(s, playOnAwake);
                               entity_->SetActive(active);
                             }});
    rt.scenes().LoadSceneImmediately(0);
    return *effect_;
  }
  void TearDown() override { Runtime::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFrame(kFrame);
  }
  // One particle per 1/60 s frame with a life of 0.5 s gives about 30 alive at once. That is well
  // under the pool of 100, so the limit does not affect the tests that use these settings
  // unchanged.
  static ParticleSettings Steady() {
    ParticleSettings s;
    s.maxParticles = 100;
    s.rate = 60.0f;
    s.lifetime = {0.5f, 0.5f};
    return s;
  }
  Entity* entity_ = nullptr;
  ParticleEffect* effect_ = nullptr;
};

// The fire breath flow: shown, then emission starts, stops, then hidden.
TEST_F(ParticleEffectTest, EmittingAndVisibleAreSeparate) {
  ParticleEffect& fx = Make(Steady(), /*playOnAwake=*/false, /*active=*/false);
  entity_->SetActive(true);
  Frames(10);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_EQ(ParticleEffect::live().size(), 1u);  // shown, though empty

  fx.Play();
  Frames(30);
  EXPECT_TRUE(fx.isEmitting());
  // 30 frames at 60 particles per second emit about 30, so the bound of 20 leaves room for
  // rounding at the start.
  EXPECT_GT(fx.particleCount(), 20);

  fx.Stop();
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());  // particles already out finish their life
  const int left = fx.particleCount();
  EXPECT_GT(left, 0);
  Frames(40);  // beyond the 0.5 s lifetime
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.isPlaying());

  entity_->SetActive(false);
  EXPECT_TRUE(ParticleEffect::live().empty());
}

TEST_F(ParticleEffectTest, ShowingAPlayOnAwakeEffectPlaysItAndHidingClearsIt) {
  ParticleEffect& fx = Make(Steady(), /*playOnAwake=*/true, /*active=*/false);
  EXPECT_FALSE(fx.isPlaying());
  entity_->SetActive(true);
  Frames(10);
  EXPECT_TRUE(fx.isEmitting());
  EXPECT_GT(fx.particleCount(), 0);
  entity_->SetActive(false);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 0);
  // Showing the entity again must restart emission with no call to Play, so hiding may not use up
  // playOnAwake.
  entity_->SetActive(true);
  EXPECT_TRUE(fx.isEmitting());
}

TEST_F(ParticleEffectTest, StopWithClearRemovesParticlesAtOnce) {
  ParticleEffect& fx = Make(Steady(), true, true);
  Frames(10);
  fx.Stop(/*clear=*/true);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleEffectTest, NonLoopingEffectEndsByItself) {
  ParticleSettings s = Steady();
  s.looping = false;
  s.duration = 0.2f;
  s.burst = 10;
  ParticleEffect& fx = Make(s, true, true);
  EXPECT_EQ(fx.particleCount(), 10);  // the burst comes out on play
  // 15 frames are 0.25 s, just past the duration of 0.2 s. The 40 frames after that are about 0.67
  // s, enough for the last particle to outlive its 0.5 s.
  Frames(15);
  EXPECT_FALSE(fx.isEmitting());
  Frames(40);
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();  // a finished effect plays again
  EXPECT_TRUE(fx.isEmitting());
  EXPECT_EQ(fx.particleCount(), 10);
}

TEST_F(ParticleEffectTest, PoolNeverGrowsAndPausedTimeFreezes) {
  ParticleSettings s = Steady();
  s.maxParticles = 16;
  // In 30 frames this rate asks for about 500 particles against 16 slots, and the 5 s life keeps
  // any from expiring. The pool is then full, and further emission has to be dropped.
  s.rate = 1000.0f;
  s.lifetime = {5.0f, 5.0f};
  ParticleEffect& fx = Make(s, true, true);
  const Particle* data = fx.particles().data();
  Frames(30);
  EXPECT_EQ(fx.particleCount(), 16);
  EXPECT_EQ(fx.particles().data(), data);  // same storage: nothing reallocated
  const Vec3 before = fx.particles()[0].position;
  Time::SetTimeScale(0.0f);
  Frames(10);
  // Exact equality is intended: a step scaled to zero must add nothing at all, not just very
  // little.
  EXPECT_EQ(fx.particles()[0].position, before);
  Time::SetTimeScale(1.0f);
}

struct PresetCase {
  ParticlePreset preset;
  const char* name;
};

class PresetTest : public ParticleEffectTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, EmitsWithinItsPoolAndParticlesMove) {
  ParticleEffect& fx = Make(MakeParticlePreset(GetParam().preset), true, true);
  Frames(6);  // shorter than the shortest life (the hit spark)
  // Stops here when nothing was emitted, because the loop below would then check no particle.
  ASSERT_GT(fx.particleCount(), 0) << GetParam().name;
  EXPECT_LE(fx.particleCount(), fx.settings().maxParticles);
  float moved = 0.0f;
  for (int i = 0; i < fx.particleCount(); ++i) {
    // Keeps the largest distance from the origin, where the entity still stands. One particle
    // beyond 0.05 is enough, since some may have only just been emitted.
    moved = std::max(moved, glm::length(fx.particles()[static_cast<size_t>(i)].position));
    EXPECT_GT(fx.particles()[static_cast<size_t>(i)].size, 0.0f);
  }
  EXPECT_GT(moved, 0.05f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetTest,
                         ::testing::Values(PresetCase{ParticlePreset::FireBreath, "fire"},
                                           PresetCase{ParticlePreset::FlightSparkles, "sparkles"},
                                           PresetCase{ParticlePreset::Fireworks, "fireworks"},
                                           PresetCase{ParticlePreset::CoinPickup, "coin"},
                                           PresetCase{ParticlePreset::Blood, "blood"},
                                           PresetCase{ParticlePreset::Hit, "hit"},
                                           PresetCase{ParticlePreset::Dust, "dust"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectTest, FireBreathGoesForwardInACone) {
  ParticleEffect& fx = Make(MakeParticlePreset(ParticlePreset::FireBreath), true, true);
  entity_->transform().SetRotation(math::AngleAxis(90.0f, math::Up()));  // forward = +X
  // The effect has been playing since Make, before the turn. Clearing and restarting it removes
  // particles that left in the old direction, which would fail the cone check.
  fx.Stop(true);
  fx.Play();
  Frames(10);
  ASSERT_GT(fx.particleCount(), 10);
  for (int i = 0; i < fx.particleCount(); ++i) {
    const Vec3 v = fx.particles()[static_cast<size_t>(i)].velocity;
    // x greater than |z| means within 45 degrees of +X seen from above. The vertical part is not
    // checked.
    EXPECT_GT(v.x, std::abs(v.z)) << i;  // inside the cone about +X
  }
}

}  // namespace
