// ClipLibrary: every sound the game uses, synthesised in code at start-up so nothing
// has to be shipped or downloaded. Preload() makes them on worker threads (the
// effects, and the start of each music loop, in parallel: about a tenth of a second in
// all; the loops are made the rest of the way as they play); a
// request for a clip not made yet starts the batches if needed and waits for its own.
// Unknown names give a null clip.
#pragma once

#include <array>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace clips {
// Music (loops of about half a minute).
inline constexpr const char* kMenuTheme = "music.menu";
inline constexpr const char* kAdventureTheme = "music.adventure";
// Interface and rewards.
inline constexpr const char* kButtonClick = "ui.click";
inline constexpr const char* kCheckpoint = "ui.checkpoint";
inline constexpr const char* kCoin = "ui.coin";
inline constexpr const char* kWinJingle = "jingle.win";
inline constexpr const char* kFailJingle = "jingle.fail";
inline constexpr const char* kFireworks = "fx.fireworks";
// Bodies and movement.
inline constexpr const char* kEating = "fx.eating";
inline constexpr const char* kFootstep = "fx.footstep";
inline constexpr const char* kTakeOff = "fx.whoosh";
inline constexpr const char* kLanding = "fx.thump";
inline constexpr const char* kHit = "fx.hit";
inline constexpr const char* kDeath = "fx.death";
// Attacks.
inline constexpr const char* kRoar = "creature.roar";
inline constexpr const char* kClawSwipe = "fx.swipe";
inline constexpr const char* kFireBreath = "fx.fire";
// Creature calls.
inline constexpr const char* kRabbitSqueal = "creature.rabbit";
inline constexpr const char* kChickenSqueal = "creature.chicken";
inline constexpr const char* kZebraCall = "creature.zebra";
inline constexpr const char* kDeerCall = "creature.deer";
inline constexpr const char* kHyenaCall = "creature.hyena";
inline constexpr const char* kWolfCall = "creature.wolf";
inline constexpr const char* kBearCall = "creature.bear";
inline constexpr const char* kRhinoCall = "creature.rhino";
}  // namespace clips

class ClipLibrary {
 public:
  static ClipLibrary& Get();

  // Starts making every clip on worker threads and returns at once.
  void Preload();
  // The clip, or null for an unknown name. Waits while its batch is being made.
  AudioClipRef Find(std::string_view name);
  // Waits until every clip is made.
  void WaitAll();
  // Every name the library knows.
  std::vector<std::string> Names() const;
  // Seconds each batch took on its worker (for start-up measurements).
  double effectsSeconds() const { return BatchSeconds(kEffects); }
  double menuThemeSeconds() const { return BatchSeconds(kMenuMusic); }
  double adventureThemeSeconds() const { return BatchSeconds(kAdventureMusic); }

 private:
  enum Batch { kEffects, kMenuMusic, kAdventureMusic, kBatchCount };
  enum class State { NotStarted, Running, Done };

  ClipLibrary();
  static Batch BatchOf(std::string_view name);
  void StartLocked(Batch batch);
  void Make(Batch batch);
  double BatchSeconds(Batch batch) const;

  mutable std::mutex mutex_;
  std::condition_variable made_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::array<State, kBatchCount> state_{};
  std::array<double, kBatchCount> seconds_{};
};

}  // namespace engine
