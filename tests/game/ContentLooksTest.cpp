// Every species and every particle effect, built from the content files, drawn alone in
// front of the camera: each must show up. With PROWL_RENDER_SHOTS=dir set, each case
// leaves its frame there, so a change to the content readers can be checked picture
// by picture against the frames of the build before it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Random.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/render/TerrainRenderer.h"
#include "render/RenderFixture.h"
#include "scenes/models/AnimalModel.h"
#include "scenes/models/SpeciesLooks.h"

namespace rendertest {
namespace {

// How different two frames are: the mean absolute difference over all channels.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0.0;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

class ContentLooksTest : public RenderFixture {
 protected:
  std::vector<uint8_t> Frame() {
    std::vector<uint8_t> out;
    EXPECT_TRUE(window_->ReadPixels(out));
    return out;
  }
  // The frame of the bare ground, to tell what a case added to it.
  std::vector<uint8_t> Empty(const Vec3& eye, const Vec3& target) {
    Load(eye, target, [](Scene& s) { s.CreateEntity("Ground").AddComponent<TerrainRenderer>(Hills()); });
    Frames(2);
    return Frame();
  }
};

std::vector<scenes::models::Species> AllSpecies() {
  std::vector<scenes::models::Species> all;
  for (int i = 0; i < static_cast<int>(scenes::models::Species::Count); ++i)
    all.push_back(static_cast<scenes::models::Species>(i));
  return all;
}

class SpeciesLooksTest : public ContentLooksTest,
                         public ::testing::WithParamInterface<scenes::models::Species> {};

TEST_P(SpeciesLooksTest, StandsInView) {
  const scenes::models::Species species = GetParam();
  ASSERT_TRUE(scenes::models::LoadSpeciesLooks(std::string(PROWL_SOURCE_DIR) + "/data/species.toml").ok());
  const engine::QuadrupedProportions p = scenes::models::SpeciesProportions(species);
  // Seen from the side and a little ahead, framed by the body's length.
  const float reach = p.bodyLength + p.headLength + p.neckLength + p.legLength;
  const Vec3 target(0, p.legLength + p.bodyHeight * 0.5f, 0);
  const Vec3 eye = target + Vec3(1.2f * reach, 0.3f * reach, 0.5f * reach);
  const std::vector<uint8_t> empty = Empty(eye, target);
  engine::Random::Seed(1);
  Load(eye, target, [&](Scene& s) {
    s.CreateEntity("Ground").AddComponent<TerrainRenderer>(Hills());
    Entity& e = s.CreateEntity(scenes::models::SpeciesName(species));
    scenes::models::BuildAnimalModel(e, species);
  });
  Frames(2);
  EXPECT_GT(MeanDifference(empty, Frame()), 0.5)
      << scenes::models::SpeciesName(species) << " is not to be seen";
}

INSTANTIATE_TEST_SUITE_P(Every, SpeciesLooksTest, ::testing::ValuesIn(AllSpecies()), [](const auto& info) {
  return std::string(scenes::models::SpeciesName(info.param));
});

struct EffectCase {
  ParticlePreset preset;
  const char* name;
  int frames;             // long enough to be in full flow, short enough that a burst still shows
  float distance = 5.0f;  // of the camera; fireworks burst metres apart, high up
  float height = 1.2f;
};

class EffectLooksTest : public ContentLooksTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectLooksTest, ShowsInView) {
  ASSERT_TRUE(LoadParticlePresets(std::string(PROWL_SOURCE_DIR) + "/data/particles.toml").ok());
  const Vec3 eye(0, 1.5f, -GetParam().distance), target(0, GetParam().height, 0);
  const std::vector<uint8_t> empty = Empty(eye, target);
  engine::Random::Seed(1);
  ParticleEffect* fx = nullptr;
  Load(eye, target, [&](Scene& s) {
    s.CreateEntity("Ground").AddComponent<TerrainRenderer>(Hills());
    Entity& e = s.CreateEntity(GetParam().name);
    e.transform().SetPosition({0, GetParam().height, 0});
    e.transform().SetRotation(math::AngleAxis(90.0f, math::Up()));
    fx = &e.AddComponent<ParticleEffect>(GetParam().preset, true);
  });
  Frames(GetParam().frames);
  ASSERT_NE(fx, nullptr);
  EXPECT_GT(fx->particleCount(), 0) << GetParam().name;
  EXPECT_GT(MeanDifference(empty, Frame()), 0.02) << GetParam().name << " is not to be seen";
}

INSTANTIATE_TEST_SUITE_P(Every, EffectLooksTest,
                         ::testing::Values(EffectCase{ParticlePreset::FireBreath, "fire", 20},
                                           EffectCase{ParticlePreset::FlightSparkles, "sparkles", 40},
                                           EffectCase{ParticlePreset::Fireworks, "fireworks", 20, 18.0f,
                                                      8.0f},
                                           EffectCase{ParticlePreset::CoinPickup, "coin", 8},
                                           EffectCase{ParticlePreset::Blood, "blood", 8},
                                           EffectCase{ParticlePreset::Hit, "hit", 4},
                                           EffectCase{ParticlePreset::Dust, "dust", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rendertest
