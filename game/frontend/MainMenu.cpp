/*
 * Drives the menu by switching panels, reading and writing the player's progress in PrefStore, and
 * starting the level scene. The index i is the lion on display, while the static selectedPlayer
 * and levelNumber hold the choices and outlive this object. Awake() publishes the instance and the
 * reward hook, then Start() lays out level tiles, locks and free mode from stored values. Carousel
 * moves go through UpdatePlayer(), which bounds i before anything indexes with it. Both loaders
 * store the mode first, then run the shared loading loop until the scene is ready.
 */
#include "game/frontend/MainMenu.h"

#include "game/ads/AdsManager.h"
#include "game/ads/RewardHooks.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/LoadingProgress.h"
#include "game/level/StarRecord.h"
#include "game/state/Coins.h"
#include "game/state/SceneRefs.h"
#include "platform/app/WebLink.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

engine::Ref<MainMenu> MainMenu::instance;
int MainMenu::levelNumber = 0;
int MainMenu::selectedPlayer = 0;

namespace {

using refs::CopyPlacement;
using refs::SetText;
using refs::Show;

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* p = b.Get()) p->SetInteractable(on);
}

AdsManager* Ads() { return AdsManager::instance.Get(); }

// The lock badge is switched as an image; its entity follows, so the badge is also
// gone for anything that asks whether it is showing at all.
void ShowLockBadge(const engine::Ref<engine::Image>& badge, bool on) {
  engine::Image* img = badge.Get();
  if (!img) return;
  img->SetEnabled(on);
  img->entity().SetActive(on);
}

}  // namespace

int MainMenu::PriceOf(int index) const {
  // An index outside the price list gives 0 instead of reading past its end.
  return index >= 0 && index < static_cast<int>(PlayerPrice.size()) ? PlayerPrice[static_cast<size_t>(index)]
                                                                    : 0;
}

void MainMenu::Awake() {
  instance = this;
  // The hook looks the menu up when it is called instead of capturing this, so it holds no pointer
  // to a menu that may be gone by then.
  RewardHooks::FreeVRewardCo = [] {
    if (MainMenu* m = MainMenu::instance.Get()) m->StartCoroutine(m->FreeVRewardCo());
  };
  if (AdsManager* ads = Ads()) ads->ShowBanner();
  for (auto& img : TutorialImages) Show(img, false);
  // Only the key's presence counts, not its value. Select() writes it, so the guide returns on
  // each visit to the menu until a level has been picked.
  if (engine::PrefStore::HasKey("TutorialDone")) return;
  for (auto& img : TutorialImages) Show(img, true);
  for (auto& b : BtntoFlase) SetInteractable(b, false);
}

void MainMenu::OnDestroy() {
  // If a newer menu has taken over the instance, the hook is left for that one to use.
  if (instance.Get() == this) RewardHooks::FreeVRewardCo = nullptr;
}

void MainMenu::Start() {
  sfx::Play("MainMenu");
  sfx::Stop("GamePlay");
  const int unlocked = engine::PrefStore::GetInt("lvlunlock", 1);
  // Writing the value back stores the default of 1 on a first run, which the later read without a
  // default relies on.
  engine::PrefStore::SetInt("lvlunlock", unlocked);
  for (size_t k = 0; k < levelButtons.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    const int stars = StarRecord::Stars(n);
    // A star count outside 1 to 3 lights nothing and also rules out the relaxed mark. With 2 stars
    // the loop below visits children 2 and 1.
    const int lit = (stars >= 1 && stars <= 3) ? stars : 0;
    const bool relaxed = lit > 0 && StarRecord::Relaxed(n);
    engine::Button* button = levelButtons[k].Get();
    if (button) {
      // Stars fill from child 2 downwards: one star lights child 2 only.
      for (int c = 2; c > 2 - lit; --c) {
        if (engine::Entity* star = button->entity().GetChild(c)) star->SetActive(true);
      }
    }
    // The marks and locks are separate lists that may be shorter than the button list, so each is
    // checked against its own size.
    if (k < RelaxedMarks.size()) Show(RelaxedMarks[k], relaxed);
    engine::Ref<engine::Entity> lock = k < LockedImg.size() ? LockedImg[k] : engine::Ref<engine::Entity>();
    // With 3 stored, tiles 1 to 3 lose their lock and tile 4 onwards is greyed and locked.
    if (unlocked < n) {
      if (button) button->SetInteractable(false);
      Show(lock, true);
    } else {
      Show(lock, false);
    }
  }
  ShowLockBadge(LockedImage, false);
  // The first lion is owned without a purchase. PlayerStatus() reads this same key, so without it
  // the lion would be offered for sale.
  if (i == 0) engine::PrefStore::SetInt("Cars0", 1);
  // Free mode opens once the stored level reaches 5; until then its button is greyed and the
  // locked notice shows.
  const bool freeRoam = engine::PrefStore::GetInt("lvlunlock") > 4;
  SetInteractable(FreeModeButton, freeRoam);
  Show(UnlockFreeMod, !freeRoam);
}

// ---------------------------------------------------------------- panels

void MainMenu::PlayButton() {
  Show(MainCamera, false);
  Show(MainMenuPanel, false);
  Show(PlayerSelectionPanel, true);
  SetText(CashText, "  " + std::to_string(engine::PrefStore::GetInt("coins")));
  SetText(PriceText, " " + std::to_string(PriceOf(i)));
}

void MainMenu::nextButton() {
  Show(MainCamera, true);
  // Going on to the mode selection also chooses the lion on display, even if Sel() was not called
  // for it.
  selectedPlayer = i;
  Show(PlayerSelectionPanel, false);
  Show(ModeSelectionPanel, true);
}

void MainMenu::BackButton() {
  Show(MainCamera, true);
  // The menu lion is put back at its main panel placement before that panel shows.
  if (engine::Entity* lion = MainPlayer.Get(); lion && pantherpos) CopyPlacement(*pantherpos, *lion);
  Show(PlayerSelectionPanel, false);
  Show(MainMenuPanel, true);
}

void MainMenu::ModeSelBackButton() {
  Show(MainCamera, false);
  Show(PlayerSelectionPanel, true);
  Show(ModeSelectionPanel, false);
}

void MainMenu::Select(int _levelNumber) {
  if (AdsManager* ads = Ads()) {
    ads->CloseBanner();
    ads->ShowInter();
  }
  // The loader is a coroutine, so this call returns while the load is still going on and the
  // guide's key is stored without waiting for it.
  StartCoroutine(LoadAsynchronously(_levelNumber));
  engine::PrefStore::SetInt("TutorialDone", 1);
}

void MainMenu::FreeModeSelection() {
  if (AdsManager* ads = Ads()) ads->CloseBanner();
  StartCoroutine(LoadFreeMode());
}

void MainMenu::UnlockFreeM() { StartCoroutine(UnlockFM()); }

engine::TimedSequence MainMenu::UnlockFM() {
  Show(UnlockFreeMImage, true);
  co_await engine::WaitForSeconds(5.0);
  Show(UnlockFreeMImage, false);
}

void MainMenu::FreeVedioReward() { StartCoroutine(FreeVRewardCo()); }

engine::TimedSequence MainMenu::FreeVRewardCo() {
  co_await engine::WaitForSeconds(1.0);
  // The new balance comes from the payment's own result, so the text shows what was credited
  // without a second read.
  const int balance = coins::Pay("coins", 1000);
  SetText(CashText, std::to_string(balance) + " ");
}

void MainMenu::ButtonClickSound() { sfx::Play("ButtonClick"); }

void MainMenu::showpartnerad() {
  if (AdsManager* ads = Ads()) ads->ShowPartnerInter();
}

void MainMenu::adlink() { engine::WebLink::Open(StorePageUrl); }
void MainMenu::MoreGamesLink() { engine::WebLink::Open(DeveloperPageUrl); }
void MainMenu::RateUSLink() { engine::WebLink::Open(RatePageUrl); }

// ---------------------------------------------------------------- carousel and shop

void MainMenu::nextPlayer() {
  // May step one past the end; UpdatePlayer() clamps it back before use.
  i += 1;
  UpdatePlayer();
}

void MainMenu::PreviousPlayer() {
  if (i != 0) i -= 1;
  UpdatePlayer();
}

void MainMenu::UpdatePlayer() {
  // An empty list must leave here: the clamp below would get an upper bound of -1 under a lower
  // bound of 0, which std::clamp does not allow.
  if (lionCount() == 0) return;
  // The arrows stop at the ends, but a stray call must still address a real lion.
  i = std::clamp(i, 0, lionCount() - 1);
  if (engine::Entity* lion = Player[static_cast<size_t>(i)].Get(); lion && LionPos)
    CopyPlacement(*LionPos, *lion);
  // Reads i, so it has to come after the clamp.
  PlayerStatus();
  SetText(CashText, "  " + std::to_string(engine::PrefStore::GetInt("coins")));
  SetText(PriceText, " " + std::to_string(PriceOf(i)));
  // Hiding the whole list first leaves one lion visible, whichever was shown before.
  for (auto& p : Player) Show(p, false);
  Show(Player[static_cast<size_t>(i)], true);
  SetInteractable(PreviousButton, i > 0);
  SetInteractable(NextButton, i < lionCount() - 1);
}

void MainMenu::PlayerStatus() {
  // A key never written reads as 0, so a lion counts as not owned until Buy() or Start() sets it.
  const bool owned = engine::PrefStore::GetInt("Cars" + std::to_string(i)) != 0;
  Show(SelectButton, owned);
  Show(BuyButton, !owned);
  Show(TopVedioButton, owned);
  Show(BottomVediobutton, !owned);
  ShowLockBadge(LockedImage, !owned);
}

void MainMenu::Sel() {
  selectedPlayer = i;
  // Ownership does not change, so LionSelectionView sees an owned lion with no select button and
  // shows its mark.
  Show(SelectButton, false);
}

void MainMenu::Buy() {
  const int balance = engine::PrefStore::GetInt("coins");
  const int price = PriceOf(i);
  // An exact balance is enough: 500 coins buy a lion priced at 500 and leave 0.
  if (balance < price) {
    StartCoroutine(buywarning());
    return;
  }
  // The price is widened before the minus sign, so the negation cannot overflow an int.
  const int left = coins::Add(balance, -static_cast<long long>(price));
  engine::PrefStore::SetInt("coins", left);
  engine::PrefStore::SetInt("Cars" + std::to_string(i), 1);
  SetText(CashText, std::to_string(left) + " ");
  // Reads back the ownership key just written, which swaps the buy button for the select button
  // and drops the lock badge.
  PlayerStatus();
}

engine::TimedSequence MainMenu::buywarning() {
  Show(buyWarning, true);
  co_await engine::WaitForSeconds(1.0);
  Show(buyWarning, false);
}

// ---------------------------------------------------------------- loaders

engine::TimedSequence MainMenu::LoadAsynchronously(int _levelNumber) {
  // Mode and level are set before the load begins, so they are in place by the time the new scene
  // starts.
  engine::PrefStore::SetInt("ModeToPlay", 0);
  levelNumber = _levelNumber;
  auto load = engine::Runtime::Get().scenes().LoadSceneAsync(2);
  // Keeps a time scale left over from earlier out of the level.
  engine::Time::SetTimeScale(1.0f);
  Show(LoadingScreen, true);
  // The first pass runs in the frame the load starts; each later one waits for the next frame.
  while (!frontend::ShowLoadingStep(*load, LoadingBarFillingImage, LoadingScreenPercentText)) {
    co_await engine::NextFrame();
  }
}

engine::TimedSequence MainMenu::LoadFreeMode() {
  // Mode 1 marks free roam, where LoadAsynchronously() stores 0. Both load the same scene, and
  // levelNumber keeps its earlier value here.
  engine::PrefStore::SetInt("ModeToPlay", 1);
  auto load = engine::Runtime::Get().scenes().LoadSceneAsync(2);
  engine::Time::SetTimeScale(1.0f);
  Show(LoadingScreen, true);
  while (!frontend::ShowLoadingStep(*load, LoadingBarFillingImage, LoadingScreenPercentText)) {
    co_await engine::NextFrame();
  }
}

void MainMenu::Fields(engine::FieldList& f) {
  f.Add("i", i);
  f.Add("levelNumber", levelNumber);
  f.Add("selectedPlayer", selectedPlayer);
  f.Add("MainMenuPanel", MainMenuPanel);
  f.Add("PlayerSelectionPanel", PlayerSelectionPanel);
  f.Add("ModeSelectionPanel", ModeSelectionPanel);
  f.Add("LevelSelectionPanel", LevelSelectionPanel);
  f.Add("LoadingScreen", LoadingScreen);
  f.Add("SelectButton", SelectButton);
  f.Add("BuyButton", BuyButton);
  f.Add("MainPlayer", MainPlayer);
  f.Add("buyWarning", buyWarning);
  f.Add("LionPos", LionPos);
  f.Add("pantherpos", pantherpos);
  f.Add("MainCamera", MainCamera);
  f.Add("UnlockFreeMod", UnlockFreeMod);
  f.Add("UnlockFreeMImage", UnlockFreeMImage);
  f.Add("TopVedioButton", TopVedioButton);
  f.Add("BottomVediobutton", BottomVediobutton);
  f.Add("StorePageUrl", StorePageUrl);
  f.Add("DeveloperPageUrl", DeveloperPageUrl);
  f.Add("RatePageUrl", RatePageUrl);
}
