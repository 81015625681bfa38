// MainMenu: the menu scene's manager — the main panel, the lion carousel and shop, the
// mode and level select with stars and locks, the first-run guide, the coin bonus of
// rewarded videos, the store links, and the loaders into the level scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class MainMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Entity>> Player;
  engine::Ref<engine::Entity> MainMenuPanel;
  engine::Ref<engine::Entity> PlayerSelectionPanel;
  engine::Ref<engine::Entity> ModeSelectionPanel;
  engine::Ref<engine::Entity> LevelSelectionPanel;
  engine::Ref<engine::Entity> LoadingScreen;
  engine::Ref<engine::Image> LoadingBarFillingImage;
  engine::Ref<engine::Button> NextButton, PreviousButton;
  static int selectedPlayer;  // the chosen lion, from 0
  int i = 0;                  // the lion on display
  engine::Ref<engine::Image> LockedImage;
  engine::Ref<engine::Entity> SelectButton, BuyButton;
  std::vector<int> PlayerPrice;
  engine::Ref<engine::Entity> MainPlayer;
  engine::Ref<engine::Entity> buyWarning;
  engine::Ref<engine::Text> CashText;
  engine::Ref<engine::Text> PriceText;
  engine::Ref<engine::Text> LoadingScreenPercentText;
  static int levelNumber;  // the level being played, from 1
  std::vector<engine::Ref<engine::Button>> levelButtons;
  std::vector<engine::Ref<engine::Entity>> LockedImg;
  // Per level tile: the caption shown when its best stars were earned on the relaxed clock.
  std::vector<engine::Ref<engine::Entity>> RelaxedMarks;
  engine::Ref<engine::Entity> LionPos;
  engine::Ref<engine::Entity> pantherpos;
  engine::Ref<engine::Entity> MainCamera;
  engine::Ref<engine::Button> FreeModeButton;
  engine::Ref<engine::Entity> UnlockFreeMod;
  engine::Ref<engine::Entity> UnlockFreeMImage;
  static engine::Ref<MainMenu> instance;  // newer copy overwrites
  engine::Ref<engine::Entity> TopVedioButton, BottomVediobutton;
  std::vector<engine::Ref<engine::Entity>> TutorialImages;
  std::vector<engine::Ref<engine::Button>> BtntoFlase;
  // The three store addresses, from the settings.
  std::string StorePageUrl, DeveloperPageUrl, RatePageUrl;

  // Panels and level choice.
  void PlayButton();
  void nextButton();
  void BackButton();
  void ModeSelBackButton();
  void Select(int _levelNumber);
  void FreeModeSelection();
  void UnlockFreeM();
  void FreeVedioReward();
  void ButtonClickSound();
  void showpartnerad();
  void adlink();
  void MoreGamesLink();
  void RateUSLink();
  engine::TimedSequence FreeVRewardCo();

  // Lion carousel and shop.
  void nextPlayer();
  void PreviousPlayer();
  void UpdatePlayer();
  void PlayerStatus();
  void Sel();
  void Buy();

  // Loaders into the level scene.
  engine::TimedSequence LoadAsynchronously(int _levelNumber);
  engine::TimedSequence LoadFreeMode();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldList& f) override;

 private:
  engine::TimedSequence UnlockFM();
  engine::TimedSequence buywarning();
  int lionCount() const { return static_cast<int>(Player.size()); }
  int PriceOf(int index) const;
};
