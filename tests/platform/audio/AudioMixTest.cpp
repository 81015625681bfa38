// The mixer against a plain model of playback: each output frame, every voice adds its
// clip linearly interpolated at its position, then steps on by its pitch, wrapping or
// ending at the clip's end; the sum is clipped to -1..1. Whatever shortcuts the mixer
// takes, its output stays within half a 16-bit step of the model.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioMixTest = AudioFixture;

struct ModelVoice {
  engine::AudioClipRef clip;
  double position = 0.0;
  double step = 1.0;
  float gain = 1.0f;
  bool loop = false;
  bool active = true;

  double Next() {
    const size_t n = clip->frames();
    const size_t i = static_cast<size_t>(position);
    const double frac = position - static_cast<double>(i);
    const double s0 = clip->sample(i);
    const double s1 = i + 1 < n ? clip->sample(i + 1) : (loop ? clip->sample(0) : 0.0);
    const double s = s0 + (s1 - s0) * frac;
    position += step;
    if (position >= static_cast<double>(n)) {
      if (loop) {
        position = std::fmod(position, static_cast<double>(n));
      } else {
        active = false;
      }
    }
    return s * gain;
  }
};

// Mono samples of the model for `frames` output frames (left and right are alike at
// full width).
std::vector<double> ModelMix(std::vector<ModelVoice>& voices, int frames) {
  std::vector<double> out(static_cast<size_t>(frames), 0.0);
  for (ModelVoice& v : voices) {
    for (int i = 0; i < frames && v.active; ++i) out[static_cast<size_t>(i)] += v.Next();
  }
  for (double& s : out) s = std::clamp(s, -1.0, 1.0);
  return out;
}

engine::AudioClipRef Wave(size_t frames, float level) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = level * std::sin(0.37f * static_cast<float>(i) + 0.2f);
  return engine::AudioClip::Create("wave", std::move(s));
}

struct VoiceSpec {
  size_t frames;
  float level;
  float pitch;
  float volume;
  bool loop;
};

struct MixCase {
  const char* what;
  std::vector<VoiceSpec> voices;
  std::vector<int> blocks;  // frames mixed per call, in turn
  float pitchLater;         // 0: unchanged; else the first voice's pitch after the first block
};

class MixMatchesModel : public AudioFixture, public ::testing::WithParamInterface<MixCase> {};

TEST_P(MixMatchesModel, WithinHalfASixteenBitStep) {
  const MixCase& c = GetParam();
  std::vector<ModelVoice> model;
  std::vector<engine::AudioSource*> sources;
  for (const VoiceSpec& spec : c.voices) {
    auto clip = Wave(spec.frames, spec.level);
    auto& src = Source(clip);
    src.SetPitch(spec.pitch);
    src.SetVolume(spec.volume);
    src.SetLoop(spec.loop);
    src.Play();
    sources.push_back(&src);
    model.push_back({clip, 0.0, spec.pitch, spec.volume, spec.loop, true});
  }
  constexpr double kHalfStep = 0.5 / 32768.0;
  int mixed = 0;
  for (size_t b = 0; b < c.blocks.size(); ++b) {
    if (b == 1 && c.pitchLater > 0.0f) {
      sources[0]->SetPitch(c.pitchLater);
      audio().LateUpdate(0.0f);
      model[0].step = c.pitchLater;
    }
    const int frames = c.blocks[b];
    const std::vector<float> out = Mix(frames);
    const std::vector<double> want = ModelMix(model, frames);
    for (int i = 0; i < frames; ++i) {
      ASSERT_NEAR(out[static_cast<size_t>(i) * 2], want[static_cast<size_t>(i)], kHalfStep)
          << c.what << ": left, frame " << mixed + i;
      ASSERT_NEAR(out[static_cast<size_t>(i) * 2 + 1], want[static_cast<size_t>(i)], kHalfStep)
          << c.what << ": right, frame " << mixed + i;
    }
    mixed += frames;
    for (size_t v = 0; v < model.size(); ++v) {
      EXPECT_EQ(sources[v]->isPlaying(), model[v].active) << c.what << ": voice " << v << " after " << mixed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixMatchesModel,
    ::testing::Values(
        MixCase{"short loop wrapping many times a block",
                {{37, 0.5f, 1.0f, 1.0f, true}},
                {1000, 1, 36, 37, 513},
                0},
        MixCase{"one-shot ending inside a block", {{700, 0.5f, 1.0f, 0.8f, false}}, {512, 512, 512}, 0},
        MixCase{"one-shot ending on a block's end", {{512, 0.5f, 1.0f, 1.0f, false}}, {256, 256, 256}, 0},
        MixCase{"pitched loop", {{301, 0.6f, 1.5f, 1.0f, true}}, {1000, 777}, 0},
        MixCase{"pitched one-shot", {{900, 0.6f, 0.7f, 1.0f, false}}, {1000, 1000}, 0},
        MixCase{"pitch back to one between whole samples",
                {{400, 0.5f, 1.25f, 1.0f, true}},
                {3, 1000, 500},
                1.0f},
        MixCase{
            "voices summed and clipped",
            {{1000, 0.9f, 1.0f, 1.0f, true}, {333, 0.9f, 1.0f, 1.0f, true}, {500, 0.9f, 1.3f, 1.0f, false}},
            {256, 1024, 300},
            0}));

}  // namespace
