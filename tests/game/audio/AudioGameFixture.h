// A fresh runtime, preference store, mixer and voice pool per test, with scene
// helpers for the sound registry.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"

struct AudioGameFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::AudioSystem::Get().StopAll();
    engine::AudioMixer::Main().ResetToDefaults();
    engine::PrefStore::OpenInMemory();
    engine::Log::ClearMemory();
    AudioManager::instance.Reset();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(1.0 / 60.0);
  }
  // Registers `build` as scene `index` and loads it now.
  engine::Scene& Load(int index, std::function<void(engine::Scene&)> build) {
    rt().scenes().Register(index, {"scene" + std::to_string(index), nullptr,
                                   [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt().scenes().LoadSceneImmediately(index);
    return *rt().scenes().activeScene();
  }

  static engine::AudioClipRef Tone(float seconds) {
    return engine::AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * 44100), 0.5f));
  }
  // A registry entity named "AudioManager" holding the given records.
  static AudioManager& AddRegistry(engine::Scene& s, std::vector<Sound> sounds) {
    AudioManager& m = s.CreateEntity("AudioManager").AddComponent<AudioManager>();
    m.sounds = std::move(sounds);
    return m;
  }
  static std::vector<Sound> SmallSet() {
    auto& mixer = engine::AudioMixer::Main();
    return {Sound("MainMenu", Tone(5.0f), &mixer.music(), 0.6f, 1.0f, true),
            Sound("ButtonClick", Tone(0.1f), &mixer.sfx()), Sound("FootSteps", Tone(0.2f), &mixer.sfx())};
  }
  static int SourcesInWorld() {
    int n = 0;
    for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) {
      s->ForEachEntity([&](engine::Entity& e) {
        for (const auto& c : e.components()) n += dynamic_cast<engine::AudioSource*>(c.get()) ? 1 : 0;
      });
    }
    return n;
  }
};
