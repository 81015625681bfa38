// RewardedVideo: the video offers of a scene. Remembers which reward the player asked
// for (0: 1000 coins in the menu, 1: the level reward doubled on an end screen), asks
// the advert manager for the rewarded placement and pays when it has finished showing,
// watched or skipped. Seeds the coin balance on a first run.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class RewardedVideo : public engine::Component {
 public:
  enum class RewardType { Add_value = 0, Unlock = 1 };

  engine::Ref<engine::Entity> Reward;
  std::string key = "coins";
  int defaultvalue = 100;
  engine::Ref<engine::Text> rewardText;
  static engine::Ref<RewardedVideo> Instance;
  // Shown for 2 s when a rewarded video is skipped (it still pays) or fails to show.
  engine::Ref<engine::Entity> Skipped;
  engine::Ref<engine::Entity> Failed;
  // Declared for the scenes; no operation reads them.
  int value = 100;
  RewardType myRewardType = RewardType::Add_value;
  bool ShowDialogues = false;
  bool RewardedAdState = false;

  void Start() override;
  void Fields(engine::FieldList& f) override;

  void ShowRewardedVideo(int Num);
  void CheckReward();

  int rewardNumForTests() const { return rewardNum; }

 private:
  friend class AdsManager;  // reports skipped and failed rewarded videos

  void GiveReward();
  void Reward2X();
  void SkippedAd();
  void NoAdAvailable();
  engine::TimedSequence GiveRewardCo();
  engine::TimedSequence Reward2XCo();
  engine::TimedSequence skippedAdCo();
  engine::TimedSequence NoAdCo();

  int rewardNum = 0;
};
