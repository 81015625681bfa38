/*
 * Builds the named clips in three batches, one detached thread each, and hands them out by name.
 * Preload, Find and WaitAll all go through StartLocked, which moves a batch from NotStarted to
 * Running and spawns Make; Make synthesises without the lock, then publishes its clips and Done
 * together. Callers that need results sleep on made_ until the state they want is Done. The clip
 * map, states and timings are shared between threads and guarded by mutex_.
 */
#include "platform/audio/ClipLibrary.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "platform/audio/EffectGenerator.h"
#include "platform/audio/MusicGenerator.h"

namespace engine {

namespace {

using MakeEffect = EffectGenerator::Samples (*)();

struct EffectEntry {
  const char* name;
  MakeEffect make;
};

// Both Make and Names walk this table, so a new row is synthesised and listed without further
// changes. A new music loop instead needs its own case in BatchOf and Make, and a place in Names.
constexpr EffectEntry kEffectTable[] = {
    {clips::kButtonClick, &EffectGenerator::ButtonClick},
    {clips::kCheckpoint, &EffectGenerator::Checkpoint},
    {clips::kCoin, &EffectGenerator::Coin},
    {clips::kWinJingle, &EffectGenerator::WinJingle},
    {clips::kFailJingle, &EffectGenerator::FailJingle},
    {clips::kFireworks, &EffectGenerator::Fireworks},
    {clips::kEating, &EffectGenerator::Eating},
    {clips::kFootstep, &EffectGenerator::Footstep},
    {clips::kTakeOff, &EffectGenerator::TakeOffWhoosh},
    {clips::kLanding, &EffectGenerator::LandingThump},
    {clips::kHit, &EffectGenerator::Hit},
    {clips::kDeath, &EffectGenerator::Death},
    {clips::kRoar, &EffectGenerator::Roar},
    {clips::kClawSwipe, &EffectGenerator::ClawSwipe},
    {clips::kFireBreath, &EffectGenerator::FireBreath},
    {clips::kRabbitSqueal, &EffectGenerator::RabbitSqueal},
    {clips::kChickenSqueal, &EffectGenerator::ChickenSqueal},
    {clips::kZebraCall, &EffectGenerator::ZebraCall},
    {clips::kDeerCall, &EffectGenerator::DeerCall},
    {clips::kHyenaCall, &EffectGenerator::HyenaCall},
    {clips::kWolfCall, &EffectGenerator::WolfCall},
    {clips::kBearCall, &EffectGenerator::BearCall},
    {clips::kRhinoCall, &EffectGenerator::RhinoCall},
};

}  // namespace

ClipLibrary& ClipLibrary::Get() {
  // Never destroyed: the mixing thread may still read clips while the process exits.
  static ClipLibrary* library = new ClipLibrary();
  return *library;
}

ClipLibrary::ClipLibrary() { state_.fill(State::NotStarted); }

// An unknown name also lands in kEffects, so Find waits for that batch before it returns null.
ClipLibrary::Batch ClipLibrary::BatchOf(std::string_view name) {
  if (name == clips::kMenuTheme) return kMenuMusic;
  if (name == clips::kAdventureTheme) return kAdventureMusic;
  return kEffects;
}

void ClipLibrary::Make(Batch batch) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::pair<std::string, AudioClipRef>> made;
  switch (batch) {
    case kEffects:
      for (const EffectEntry& e : kEffectTable)
        made.emplace_back(e.name, AudioClip::Create(e.name, e.make()));
      break;
    // The loops are made as they play: only their scores and first seconds are kept.
    case kMenuMusic:
      made.emplace_back(clips::kMenuTheme,
                        AudioClip::CreateStreamed(clips::kMenuTheme,
                                                  std::make_shared<MusicScore>(MusicGenerator::MenuScore())));
      break;
    case kAdventureMusic:
      made.emplace_back(
          clips::kAdventureTheme,
          AudioClip::CreateStreamed(clips::kAdventureTheme,
                                    std::make_shared<MusicScore>(MusicGenerator::AdventureScore())));
      break;
    default:
      break;
  }
  // Taken before locking, so time spent waiting for the mutex is not counted.
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  {
    std::lock_guard lock(mutex_);
    // Clips go in before the state turns Done, under one lock, so a waiter that sees Done also
    // finds the batch's clips.
    for (auto& [name, clip] : made) clips_[name] = std::move(clip);
    seconds_[batch] = took;
    state_[batch] = State::Done;
  }
  // Waiters may want different batches; waking just one could pick a thread whose batch is still
  // running and leave the right one asleep.
  made_.notify_all();
}

// The caller must hold mutex_. Setting Running before the thread exists makes repeated requests
// harmless: a batch is started once.
void ClipLibrary::StartLocked(Batch batch) {
  if (state_[batch] != State::NotStarted) return;
  state_[batch] = State::Running;
  // Detached: the library lives for the whole process.
  std::thread([this, batch] { Make(batch); }).detach();
}

void ClipLibrary::Preload() {
  std::lock_guard lock(mutex_);
  for (int b = 0; b < kBatchCount; ++b) StartLocked(static_cast<Batch>(b));
}

AudioClipRef ClipLibrary::Find(std::string_view name) {
  const Batch batch = BatchOf(name);
  std::unique_lock lock(mutex_);
  // Everything is wanted soon after the first request: make the batches side by side.
  for (int b = 0; b < kBatchCount; ++b) StartLocked(static_cast<Batch>(b));
  // Waiting releases mutex_, which Make needs in order to publish. If the batch is already Done,
  // this returns at once.
  made_.wait(lock, [&] { return state_[batch] == State::Done; });
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void ClipLibrary::WaitAll() {
  std::unique_lock lock(mutex_);
  for (int b = 0; b < kBatchCount; ++b) StartLocked(static_cast<Batch>(b));
  made_.wait(lock, [&] {
    for (State s : state_) {
      if (s != State::Done) return false;
    }
    return true;
  });
}

// Gives 0 until the batch is done.
double ClipLibrary::BatchSeconds(Batch batch) const {
  std::lock_guard lock(mutex_);
  return seconds_[batch];
}

// Needs no lock or finished batch, as it reads only constants.
std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names{clips::kMenuTheme, clips::kAdventureTheme};
  for (const EffectEntry& e : kEffectTable) names.emplace_back(e.name);
  return names;
}

}  // namespace engine
