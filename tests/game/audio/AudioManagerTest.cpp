/*
 * Exercises the sound registry through real scenes, audio sources and the mixer. Each test loads a
 * scene with a registry in it and runs a frame, after which the registry is reachable through the
 * static AudioManager::instance and has one child with a source for each record. The tests then
 * play and stop by name and read the result from the sources or the voice count. Playback moves on
 * when MixForTest is called, not with frames, so play positions can be compared exactly. The last
 * two tests cover the registry's life across scene loads.
 */
#include <gtest/gtest.h>

#include "game/audio/DefaultSounds.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/audio/AudioGameFixture.h"

namespace {

using AudioManagerTest = AudioGameFixture;

TEST_F(AudioManagerTest, ShipsTheThirteenNamesEachOnItsOwnNumberedChild) {
  Load(0, [](engine::Scene& s) { AddRegistry(s, DefaultSounds::Make()); });
  Frames(1);
  AudioManager* m = AudioManager::instance.Get();
  ASSERT_NE(m, nullptr);
  const char* names[] = {"MainMenu",  "ButtonClick",     "CheckPoint",   "GamePlay",    "CoinPickUP",
                         "WinLevel",  "FireWorks",       "Eating",       "RabbitSound", "ChickenSound",
                         "FootSteps", "Pantflyingsound", "Pantlandsound"};
  // Asserted rather than expected, because the loop below indexes thirteen children and would run
  // past the end of a shorter list.
  ASSERT_EQ(m->sounds.size(), 13u);
  ASSERT_EQ(m->entity().childCount(), 13);
  for (int i = 0; i < 13; ++i) {
    engine::Entity* child = m->entity().GetChild(i);
    // The child's name is made of the record's position and its sound name, so the order of the
    // records matters: GamePlay at position 3 gives Sound_3_GamePlay.
    EXPECT_EQ(child->name(), "Sound_" + std::to_string(i) + "_" + names[i]);
    auto* src = child->GetComponent<engine::AudioSource>();
    ASSERT_NE(src, nullptr);
    const Sound* s = m->Find(names[i]);
    ASSERT_NE(s, nullptr) << names[i];
    // The record must point at the source on its own child, since playing by name goes through the
    // record.
    EXPECT_EQ(s->source.Get(), src);
    EXPECT_TRUE(src->clip()) << names[i];
    EXPECT_EQ(src->clip(), s->clip);
    EXPECT_EQ(src->outputAudioMixerGroup(), s->mixer);
    EXPECT_EQ(src->loop(), s->loop);
  }
  EXPECT_EQ(m->entity().GetChild(3)->name(), "Sound_3_GamePlay");
  // Music, and what a sequence stops seconds after starting it, loops until stopped.
  for (const char* looped : {"MainMenu", "GamePlay", "FireWorks", "RabbitSound", "ChickenSound"})
    EXPECT_TRUE(m->Find(looped)->loop) << looped;
  for (const char* once : {"ButtonClick", "CheckPoint", "WinLevel", "FootSteps", "Eating"})
    EXPECT_FALSE(m->Find(once)->loop) << once;
  EXPECT_EQ(m->Find("GamePlay")->mixer, &engine::AudioMixer::Main().music());
  EXPECT_EQ(m->Find("FootSteps")->mixer, &engine::AudioMixer::Main().sfx());
}

TEST_F(AudioManagerTest, PlayAndStopByExactName) {
  Load(0, [](engine::Scene& s) { AddRegistry(s, SmallSet()); });
  Frames(1);
  AudioManager& m = *AudioManager::instance;
  m.PlaySound("MainMenu");
  EXPECT_TRUE(m.IsPlaying("MainMenu"));
  EXPECT_TRUE(AudioManager::IsSoundPlaying("MainMenu"));
  // Names are compared with their case, so a lower-case spelling finds nothing even while the
  // sound plays.
  EXPECT_FALSE(m.IsPlaying("mainmenu"));
  m.StopSound("MainMenu");
  EXPECT_FALSE(m.IsPlaying("MainMenu"));
  m.StopSound("MainMenu");  // stopping what is not playing does nothing
  EXPECT_FALSE(m.IsPlaying("MainMenu"));
}

TEST_F(AudioManagerTest, PlayCopiesVolumeAndPitchEachTime) {
  Load(0, [](engine::Scene& s) { AddRegistry(s, SmallSet()); });
  Frames(1);
  AudioManager& m = *AudioManager::instance;
  Sound& click = *m.Find("ButtonClick");
  // SmallSet gives no volume or pitch for this record, so 0.7 and 1.0 are the defaults of Sound.
  EXPECT_EQ(click.volume, 0.7f);
  EXPECT_EQ(click.pitch, 1.0f);
  m.PlaySound("ButtonClick");
  EXPECT_EQ(click.source->volume(), 0.7f);
  // Only the record is changed here. The source takes over the new values at the next PlaySound,
  // so whoever changes a record has to play it again for the change to be heard.
  click.volume = 0.3f;
  click.pitch = 1.5f;
  m.PlaySound("ButtonClick");
  EXPECT_EQ(click.source->volume(), 0.3f);
  EXPECT_EQ(click.source->pitch(), 1.5f);
}

TEST_F(AudioManagerTest, PlayingAgainRestartsTheOneSourceInsteadOfLayering) {
  Load(0, [](engine::Scene& s) { AddRegistry(s, SmallSet()); });
  Frames(1);
  AudioManager& m = *AudioManager::instance;
  m.PlaySound("FootSteps");
  std::vector<float> mixed;
  // Moves the play position off zero, without which the later check for time zero would pass even
  // if nothing had restarted. 2000 is well short of the tone's 8820 samples (0.2 s at 44100), so
  // the sound is still going when it is played again.
  engine::AudioSystem::Get().MixForTest(2000, mixed);
  m.PlaySound("FootSteps");
  engine::AudioSource& src = *m.Find("FootSteps")->source;
  EXPECT_EQ(src.playCount(), 2);
  EXPECT_EQ(src.time(), 0.0f);
  // A second layer would have made this two.
  EXPECT_EQ(engine::AudioSystem::Get().activeVoiceCount(), 1);
}

TEST_F(AudioManagerTest, UnknownNameIsIgnored) {
  Load(0, [](engine::Scene& s) { AddRegistry(s, SmallSet()); });
  Frames(1);
  AudioManager& m = *AudioManager::instance;
  // Remembered so that the log can be compared afterwards: an unknown name must not add a line.
  const size_t lines = engine::Log::Lines().size();
  m.PlaySound("Thunder");
  m.StopSound("Thunder");
  m.PlaySound("");
  EXPECT_FALSE(m.IsPlaying("Thunder"));
  EXPECT_EQ(engine::AudioSystem::Get().activeVoiceCount(), 0);
  EXPECT_EQ(engine::Log::Lines().size(), lines) << "nothing is reported";
}

TEST_F(AudioManagerTest, FirstOfTwoRecordsWithOneNameWins) {
  Load(0, [](engine::Scene& s) {
    auto sounds = SmallSet();
    // SmallSet already has a ButtonClick at index 1, and this one lands at index 3. It still gets
    // a child and a source of its own, but lookup by name stops at the first match.
    sounds.push_back(Sound("ButtonClick", Tone(1.0f), &engine::AudioMixer::Main().sfx()));
    AddRegistry(s, std::move(sounds));
  });
  Frames(1);
  AudioManager& m = *AudioManager::instance;
  m.PlaySound("ButtonClick");
  EXPECT_TRUE(m.sounds[1].source->isPlaying());
  EXPECT_FALSE(m.sounds[3].source->isPlaying());
  EXPECT_EQ(m.entity().GetChild(3)->name(), "Sound_3_ButtonClick");
}

TEST_F(AudioManagerTest, SecondCopyDestroysItselfAndTheFirstKeepsPlaying) {
  auto menu = [](engine::Scene& s) { AddRegistry(s, SmallSet()); };
  Load(1, menu);
  Frames(1);
  AudioManager* first = AudioManager::instance.Get();
  ASSERT_NE(first, nullptr);
  first->PlaySound("MainMenu");
  std::vector<float> mixed;
  // Gives the music a play position other than zero, so that a restart by the second copy would be
  // visible as a jump back.
  engine::AudioSystem::Get().MixForTest(4410, mixed);
  const float playedFor = first->Find("MainMenu")->source->time();

  // The menu loaded again brings a second registry with it.
  rt().scenes().LoadScene(1);
  // The load requested above does not happen on the spot, so frames must run for it to take place
  // and for the second registry to find the slot taken and remove itself.
  Frames(3);
  EXPECT_EQ(AudioManager::instance.Get(), first);
  EXPECT_TRUE(first->IsPlaying("MainMenu"));
  EXPECT_NEAR(first->Find("MainMenu")->source->time(), playedFor, 1e-6f) << "not restarted";
  EXPECT_EQ(first->entity().childCount(), 3);
  // One source for each of the three records; six would mean that the copy's children had stayed.
  EXPECT_EQ(SourcesInWorld(), 3) << "the copy left no sources behind";
  std::vector<engine::Entity*> registries;
  engine::FindByPath("AudioManager", registries);
  ASSERT_EQ(registries.size(), 1u);
  EXPECT_EQ(registries[0], &first->entity());
  // The tone is a constant 0.5, so any sample above zero shows that the surviving music still
  // reaches the output.
  engine::AudioSystem::Get().MixForTest(64, mixed);
  EXPECT_GT(mixed[0], 0.0f);
}

TEST_F(AudioManagerTest, RegistryOutlivesItsSceneAndAFreshOneTakesAnEmptySlot) {
  Load(1, [](engine::Scene& s) { AddRegistry(s, SmallSet()); });
  Frames(1);
  AudioManager* first = AudioManager::instance.Get();
  // Loading another scene takes the first one away, yet the registry must come through with its
  // sources still able to play.
  Load(2, [](engine::Scene& s) { s.CreateEntity("Level"); });
  Frames(1);
  EXPECT_EQ(AudioManager::instance.Get(), first) << "kept across the load";
  first->PlaySound("ButtonClick");
  EXPECT_TRUE(first->IsPlaying("ButtonClick"));

  engine::DestroyImmediate(first->entity());
  // The slot notices the destruction by itself and reads as empty. The static query then answers
  // false instead of reaching for a registry that is gone.
  EXPECT_FALSE(AudioManager::instance);
  EXPECT_FALSE(AudioManager::IsSoundPlaying("ButtonClick"));
  Load(1, [](engine::Scene& s) { AddRegistry(s, SmallSet()); });
  Frames(1);
  ASSERT_TRUE(AudioManager::instance);
  EXPECT_EQ(AudioManager::instance->entity().childCount(), 3);
}

}  // namespace
