/*
 * Follows the three volumes between the sliders, the mixer and the preference store. Opening the
 * panel carries stored values to the sliders and the mixer, while moving a slider goes through the
 * setters to the mixer and the store. Tests therefore write the store or the mixer first, build
 * the closed panel, and only then activate it. The parameterized part runs the same round trip for
 * each channel.
 */
#include <gtest/gtest.h>

#include "game/audio/SoundSettings.h"
#include "platform/ui/Slider.h"
#include "tests/game/audio/AudioGameFixture.h"

namespace {

// Both pointers are null until Build has run, and belong to the scene it loads.
struct SoundSettingsTest : AudioGameFixture {
  SoundSettings* settings = nullptr;
  engine::Entity* panel = nullptr;

  // A settings panel, built inactive like a closed panel, with sliders bound to the
  // setters as the scene does.
  void Build() {
    Load(1, [this](engine::Scene& s) {
      panel = &s.CreateEntity("SettingsPanel");
      // Done before the component is added, so that the settings are not enabled during the build
      // and a test can still prepare sliders and store.
      panel->SetActive(false);
      settings = &panel->AddComponent<SoundSettings>();
      settings->MasterMixer = &engine::AudioMixer::Main();
      auto slider = [&](const char* name) {
        // Every slider covers -80 to 0 and starts at 0, the same range as the mixer levels used in
        // these tests.
        return &s.CreateEntity(name, panel).AddComponent<engine::Slider>(-80.0f, 0.0f, 0.0f);
      };
      engine::Slider* music = slider("MusicSlider");
      engine::Slider* sfx = slider("SFXSlider");
      engine::Slider* master = slider("MasterSlider");
      settings->MusicSlider = music;
      settings->SFXSlider = sfx;
      settings->MasterSlider = master;
      // A local copy for the listeners to capture by value, so that they do not depend on the
      // fixture's member when they fire.
      SoundSettings* set = settings;
      music->onValueChanged.AddListener([set](float v) { set->SetMusicVol(v); });
      sfx->onValueChanged.AddListener([set](float v) { set->SetSFXVol(v); });
      master->onValueChanged.AddListener([set](float v) { set->SetMasterVol(v); });
    });
  }
  static float Param(const char* name) {
    // A value no test sets, so a parameter that was not filled in cannot pass for a real level.
    float v = 999.0f;
    EXPECT_TRUE(engine::AudioMixer::Main().GetFloat(name, v));
    return v;
  }
  // Switches off first because an already active panel would not be enabled again, and it is the
  // enabling that reads the store.
  void Reopen() {
    panel->SetActive(false);
    panel->SetActive(true);
  }
};

TEST_F(SoundSettingsTest, EmptyStoreOpensAtZeroAndSetsTheMixerToZero) {
  // Moved away from zero so that the zeros expected below must come from opening the panel and not
  // from the mixer's defaults.
  engine::AudioMixer::Main().SetFloat("Music", -30.0f);
  engine::AudioMixer::Main().SetFloat("SFX", -30.0f);
  engine::AudioMixer::Main().SetFloat("Master", -30.0f);
  Build();
  // Set without notifying, as a normal change would call the setter and write a key, and the store
  // has to stay empty for this test.
  settings->MusicSlider->SetValueWithoutNotify(-10.0f);
  panel->SetActive(true);
  EXPECT_EQ(settings->MusicSlider->value(), 0.0f);
  EXPECT_EQ(settings->SFXSlider->value(), 0.0f);
  EXPECT_EQ(settings->MasterSlider->value(), 0.0f);
  EXPECT_EQ(Param("Music"), 0.0f);
  EXPECT_EQ(Param("SFX"), 0.0f);
  EXPECT_EQ(Param("Master"), 0.0f);
}

// The three names of one channel: its slider, its mixer parameter and its preference key.
struct ChannelCase {
  const char* slider;
  const char* parameter;
  const char* key;
};

class SoundSettingsChannel : public SoundSettingsTest, public ::testing::WithParamInterface<ChannelCase> {
 protected:
  // Any name other than the first two gives the master slider, so a misspelt name in the table
  // would quietly test the wrong channel.
  engine::Slider& SliderOf(const char* name) {
    const std::string n = name;
    return n == "MusicSlider" ? *settings->MusicSlider
           : n == "SFXSlider" ? *settings->SFXSlider
                              : *settings->MasterSlider;
  }
};

TEST_P(SoundSettingsChannel, MovingASliderSetsItsParameterAndKeyOnly) {
  const ChannelCase c = GetParam();
  Build();
  panel->SetActive(true);
  // Unlike SetValueWithoutNotify, this raises the change event, whose listener calls the setter
  // that updates both the mixer and the store.
  SliderOf(c.slider).SetValue(-20.0f);
  EXPECT_EQ(Param(c.parameter), -20.0f);
  EXPECT_EQ(engine::PrefStore::GetFloat(c.key), -20.0f);
  for (const char* other : {"MusicValue", "SFXValue", "MasterValue"}) {
    if (std::string(other) != c.key) {
      EXPECT_FALSE(engine::PrefStore::HasKey(other)) << other;
    }
  }
  // Reopening shows the stored value.
  SliderOf(c.slider).SetValueWithoutNotify(0.0f);
  // Slider and mixer now both show 0 while the store still holds -20, so the value seen after
  // reopening can only have come from the store.
  engine::AudioMixer::Main().SetFloat(c.parameter, 0.0f);
  Reopen();
  EXPECT_EQ(SliderOf(c.slider).value(), -20.0f);
  EXPECT_EQ(Param(c.parameter), -20.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundSettingsChannel,
                         ::testing::Values(ChannelCase{"MusicSlider", "Music", "MusicValue"},
                                           ChannelCase{"SFXSlider", "SFX", "SFXValue"},
                                           ChannelCase{"MasterSlider", "Master", "MasterValue"}));

TEST_F(SoundSettingsTest, StoredVolumesReachTheMixerWhenThePanelOpens) {
  engine::PrefStore::SetFloat("MusicValue", -12.5f);
  engine::PrefStore::SetFloat("SFXValue", -3.0f);
  // The very bottom of the slider's range, which must come through unchanged.
  engine::PrefStore::SetFloat("MasterValue", -80.0f);
  Build();
  EXPECT_EQ(Param("Music"), 0.0f) << "untouched until the panel is first enabled";
  panel->SetActive(true);
  EXPECT_EQ(Param("Music"), -12.5f);
  EXPECT_EQ(Param("SFX"), -3.0f);
  EXPECT_EQ(Param("Master"), -80.0f);
  EXPECT_EQ(settings->SFXSlider->value(), -3.0f);
}

TEST_F(SoundSettingsTest, UpdateValuesWritesTheLastSetValues) {
  Build();
  panel->SetActive(true);
  settings->SetMusicVol(-7.0f);
  settings->SetSFXVol(-8.0f);
  settings->SetMasterVol(-9.0f);
  // Overwrites the keys behind the settings' back. UpdateValues must then write the values last
  // given to the setters, -7, -8 and -9, rather than read the store again.
  engine::PrefStore::SetFloat("MusicValue", 0.0f);
  engine::PrefStore::SetFloat("SFXValue", 0.0f);
  engine::PrefStore::SetFloat("MasterValue", 0.0f);
  settings->UpdateValues();
  EXPECT_EQ(engine::PrefStore::GetFloat("MusicValue"), -7.0f);
  EXPECT_EQ(engine::PrefStore::GetFloat("SFXValue"), -8.0f);
  EXPECT_EQ(engine::PrefStore::GetFloat("MasterValue"), -9.0f);
}

TEST_F(SoundSettingsTest, UpdateValuesAfterReopeningKeepsTheSavedVolumes) {
  engine::PrefStore::SetFloat("MusicValue", -15.0f);
  engine::PrefStore::SetFloat("SFXValue", -25.0f);
  engine::PrefStore::SetFloat("MasterValue", -5.0f);
  Build();
  // Sliders that already show the saved values raise no change when the panel opens.
  settings->MusicSlider->SetValueWithoutNotify(-15.0f);
  settings->SFXSlider->SetValueWithoutNotify(-25.0f);
  settings->MasterSlider->SetValueWithoutNotify(-5.0f);
  panel->SetActive(true);
  // With no change event the setters were not called, so the settings must have taken in the saved
  // values when the panel opened. Otherwise this call would write stale numbers over them.
  settings->UpdateValues();
  EXPECT_EQ(engine::PrefStore::GetFloat("MusicValue"), -15.0f);
  EXPECT_EQ(engine::PrefStore::GetFloat("SFXValue"), -25.0f);
  EXPECT_EQ(engine::PrefStore::GetFloat("MasterValue"), -5.0f);
}

TEST_F(SoundSettingsTest, MissingSlidersOrMixerAreTolerated) {
  // Nothing is wired up, so enabling the component and running a frame must cope with empty
  // sliders and no mixer.
  Load(1, [](engine::Scene& s) { s.CreateEntity("Bare").AddComponent<SoundSettings>(); });
  Frames(1);
  // Getting the fallback of 1 back shows that no music value was stored along the way.
  EXPECT_EQ(engine::PrefStore::GetFloat("MusicValue", 1.0f), 1.0f);
}

}  // namespace
