/*
 * Carries a video offer from request to payout: ShowRewardedVideo stores the reward number and
 * asks the advert manager for the advert, and CheckReward later uses that number to choose the
 * payout. The payouts call out through RewardHooks. The panels for paid, skipped and failed videos
 * are hidden again by timed sequences after two seconds.
 */
#include "game/ads/RewardedVideo.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/ads/RewardHooks.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/state/SceneRefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

engine::Ref<RewardedVideo> RewardedVideo::Instance;

namespace {
void SetShown(const engine::Ref<engine::Entity>& panel, bool shown) { refs::Show(panel, shown); }
void PlaySound(std::string_view name) {
  if (RewardHooks::PlaySound) {
    RewardHooks::PlaySound(name);
  } else {
    sfx::Play(name);
  }
}
}  // namespace

void RewardedVideo::Start() {
  Instance = this;
  // A new player starts with the default balance.
  if (!engine::PrefStore::HasKey(key)) {
    engine::PrefStore::SetInt(key, defaultvalue);
    engine::PrefStore::Save();
  }
  // Reads the balance back from the store, so a first run with the defaults shows "coins: 100" and
  // a later one the saved figure.
  if (engine::Text* t = rewardText.Get())
    t->SetText(key + ": " + std::to_string(engine::PrefStore::GetInt(key)));
}

void RewardedVideo::Fields(engine::FieldList& f) {
  f.Add("Reward", Reward);
  f.Add("key", key);
  f.Add("defaultvalue", defaultvalue);
  f.Add("Skipped", Skipped);
  f.Add("Failed", Failed);
  f.Add("value", value);
  f.Add("ShowDialogues", ShowDialogues);
  f.Add("RewardedAdState", RewardedAdState);
}

void RewardedVideo::ShowRewardedVideo(int Num) {
  // Stored before the request because CheckReward has no argument and reads it afterwards; a newer
  // request replaces the number.
  rewardNum = Num;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void RewardedVideo::CheckReward() {
  if (rewardNum == 0) GiveReward();
  // Reward2XCo only hides the panel, so for reward 1 it is the line after this that shows it.
  if (rewardNum == 1) StartCoroutine(Reward2XCo());
  SetShown(Reward, true);
}

void RewardedVideo::GiveReward() {
  PlaySound("CheckPoint");
  SetShown(Reward, true);
  StartCoroutine(GiveRewardCo());
}

engine::TimedSequence RewardedVideo::GiveRewardCo() {
  // The menu adds the coins 1 s from now and refreshes its balance.
  if (RewardHooks::FreeVRewardCo) RewardHooks::FreeVRewardCo();
  co_await engine::WaitForSeconds(2.0);
  SetShown(Reward, false);
}

void RewardedVideo::Reward2X() { StartCoroutine(Reward2XCo()); }

engine::TimedSequence RewardedVideo::Reward2XCo() {
  // The level interface doubles the reward 2 s from now.
  if (RewardHooks::Reward2x) RewardHooks::Reward2x();
  co_await engine::WaitForSeconds(2.0);
  SetShown(Reward, false);
}

void RewardedVideo::SkippedAd() { StartCoroutine(skippedAdCo()); }

engine::TimedSequence RewardedVideo::skippedAdCo() {
  PlaySound("CheckPoint");
  SetShown(Skipped, true);
  co_await engine::WaitForSeconds(2.0);
  SetShown(Skipped, false);
}

void RewardedVideo::NoAdAvailable() { StartCoroutine(NoAdCo()); }

engine::TimedSequence RewardedVideo::NoAdCo() {
  PlaySound("CheckPoint");
  SetShown(Failed, true);
  co_await engine::WaitForSeconds(2.0);
  SetShown(Failed, false);
}
