#include "game/audio/DefaultSounds.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipLibrary.h"

std::vector<Sound> DefaultSounds::Make() {
  engine::ClipLibrary& clips = engine::ClipLibrary::Get();
  engine::AudioMixer& mixer = engine::AudioMixer::Main();
  engine::AudioMixerGroup* music = &mixer.music();
  engine::AudioMixerGroup* sfx = &mixer.sfx();
  namespace c = engine::clips;
  // Music loops (the game starts each once per scene and never restarts it). The
  // fireworks and the caught animals' cries loop too: the sequences that start them
  // stop them seconds later, so they sound until then.
  std::vector<Sound> s;
  s.emplace_back("MainMenu", clips.Find(c::kMenuTheme), music, 0.6f, 1.0f, true);
  s.emplace_back("ButtonClick", clips.Find(c::kButtonClick), sfx, 0.7f);
  s.emplace_back("CheckPoint", clips.Find(c::kCheckpoint), sfx, 0.7f);
  s.emplace_back("GamePlay", clips.Find(c::kAdventureTheme), music, 0.55f, 1.0f, true);
  s.emplace_back("CoinPickUP", clips.Find(c::kCoin), sfx, 0.7f);
  s.emplace_back("WinLevel", clips.Find(c::kWinJingle), sfx, 0.8f);
  s.emplace_back("FireWorks", clips.Find(c::kFireworks), sfx, 0.7f, 1.0f, true);
  s.emplace_back("Eating", clips.Find(c::kEating), sfx, 0.7f);
  s.emplace_back("RabbitSound", clips.Find(c::kRabbitSqueal), sfx, 0.7f, 1.0f, true);
  s.emplace_back("ChickenSound", clips.Find(c::kChickenSqueal), sfx, 0.7f, 1.0f, true);
  s.emplace_back("FootSteps", clips.Find(c::kFootstep), sfx, 0.5f);
  s.emplace_back("Pantflyingsound", clips.Find(c::kTakeOff), sfx, 0.7f);
  s.emplace_back("Pantlandsound", clips.Find(c::kLanding), sfx, 0.7f);
  return s;
}
