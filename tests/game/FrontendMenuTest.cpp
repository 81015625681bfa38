// The menu component on a tiny scene: stars per rating, locks, free roam, the first
// run, the carousel's bounds and arrows, buying, the coin bonus and the profile name.
#include <limits>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

// Runs the menu and the profile component on scenes made of bare entities, then checks what they
// write to the widgets and to the preference store. Stored values come first, then Load builds the
// scene, then one frame lets start-up read them; after that the tests call the menu's operations
// directly, as button presses would. MenuParts holds plain pointers into the loaded scene, so they
// must not be used once Fresh has reset the runtime.
struct MenuParts {
  MainMenu* menu = nullptr;
  std::vector<engine::Button*> levels;
  std::vector<engine::Entity*> locks;
  std::vector<engine::Entity*> lions;
};

// A menu with `levels` level buttons (each with three star children), `lions` lions
// and the controls its operations touch.
MenuParts BuildMenu(engine::Scene& s, int levels, const std::vector<int>& prices) {
  MenuParts p;
  engine::Entity& root = s.CreateEntity("MainMenu");
  // The component exists before its references are set, so all the wiring below has to be done
  // within this build call, ahead of the first frame.
  MainMenu& m = root.AddComponent<MainMenu>();
  p.menu = &m;
  // The scene owns the entity; callers only keep the pointer. Things the menu is expected to
  // switch on are created with false, so that finding them on later is the menu's doing.
  auto entity = [&](const char* name, bool active = true) {
    engine::Entity& e = s.CreateEntity(name);
    e.SetActive(active);
    return &e;
  };
  m.MainMenuPanel = entity("MainMenuPanel");
  m.PlayerSelectionPanel = entity("PlayerSelectionPanel", false);
  m.ModeSelectionPanel = entity("ModeSelectionPanel", false);
  m.MainCamera = entity("MainCamera");
  m.LionPos = entity("LionPos");
  // A position away from the origin, so the carousel test can tell a lion that was moved here from
  // one left where it was created.
  m.LionPos->transform().SetPosition({3, 0, 4});
  m.pantherpos = entity("pantherpos");
  m.MainPlayer = entity("MainPlayer");
  m.SelectButton = entity("SelectButton");
  m.BuyButton = entity("BuyButton");
  m.TopVedioButton = entity("TopVedioButton");
  m.BottomVediobutton = entity("BottomVediobutton");
  m.buyWarning = entity("buyWarning", false);
  m.UnlockFreeMod = entity("UnlockFreeMod");
  m.UnlockFreeMImage = entity("UnlockFreeMImage", false);
  m.NextButton = &entity("NextButton")->AddComponent<engine::Button>();
  m.PreviousButton = &entity("PreviousButton")->AddComponent<engine::Button>();
  m.FreeModeButton = &entity("FreeModeButton")->AddComponent<engine::Button>();
  m.LockedImage = &entity("LockedImage")->AddComponent<engine::Image>();
  m.CashText = &entity("CashText")->AddComponent<engine::Text>();
  m.PriceText = &entity("PriceText")->AddComponent<engine::Text>();
  m.TutorialImages.push_back(entity("Guide"));
  m.BtntoFlase.push_back(&entity("ShopButton")->AddComponent<engine::Button>());
  for (int k = 0; k < levels; ++k) {
    engine::Entity& b = s.CreateEntity("LevelButton" + std::to_string(k + 1));
    // The stars start dark and are later read by child index, so the order in which they are
    // created matters.
    for (int c = 0; c < 3; ++c) s.CreateEntity("Star" + std::to_string(c), &b).SetActive(false);
    p.levels.push_back(&b.AddComponent<engine::Button>());
    m.levelButtons.push_back(p.levels.back());
    // The joined string is a temporary that lives until the end of this statement, which is long
    // enough for the entity to be created from its c_str().
    p.locks.push_back(entity(("LockedImg" + std::to_string(k + 1)).c_str(), false));
    m.LockedImg.push_back(p.locks.back());
  }
  for (size_t k = 0; k < prices.size(); ++k) {
    engine::Entity* lion = entity(("Lion" + std::to_string(k)).c_str(), false);
    p.lions.push_back(lion);
    m.Player.push_back(lion);
    // Player and PlayerPrice are matched by index and must grow together: prices {0, 100, 200}
    // make Lion1 cost 100.
    m.PlayerPrice.push_back(prices[k]);
  }
  return p;
}

bool Lit(engine::Button* b, int child) { return b->entity().GetChild(child)->activeSelf(); }

using FrontendMenuTest = FrontendFixture;

TEST_F(FrontendMenuTest, FirstRunSeedsProgressShowsTheGuideAndLocksAllButLevelOne) {
  MenuParts p;
  Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 5, {0, 100}); });
  Frames(1);
  // The default of -1 tells a missing key from a stored one, so this passes only if start-up
  // really wrote the 1.
  EXPECT_EQ(engine::PrefStore::GetInt("lvlunlock", -1), 1);
  // The first lion is owned from the start; buying the lion at index 1 writes "Cars1" in the same
  // way.
  EXPECT_EQ(engine::PrefStore::GetInt("Cars0"), 1);
  EXPECT_TRUE(p.menu->TutorialImages[0]->activeSelf());
  EXPECT_FALSE(p.menu->BtntoFlase[0]->interactable());
  EXPECT_TRUE(p.levels[0]->interactable());
  EXPECT_FALSE(p.locks[0]->activeSelf());
  // With one level unlocked out of five, index 0 is open and indexes 1 to 4 must each be greyed
  // and show their lock.
  for (int k = 1; k < 5; ++k) {
    EXPECT_FALSE(p.levels[static_cast<size_t>(k)]->interactable()) << k;
    EXPECT_TRUE(p.locks[static_cast<size_t>(k)]->activeSelf()) << k;
  }
  EXPECT_FALSE(p.menu->FreeModeButton->interactable());
  EXPECT_TRUE(p.menu->UnlockFreeMod->activeSelf());
  EXPECT_FALSE(p.menu->LockedImage->enabled());
}

// One stored rating and the star children it should light. They light from the last child
// backwards: a rating of 1 lights child 2 alone, 2 adds child 1, and 3 lights them all.
struct StarCase {
  int stored;
  bool child0, child1, child2;
};

class FrontendStarsTest : public FrontendFixture, public ::testing::WithParamInterface<StarCase> {};

TEST_P(FrontendStarsTest, StarChildrenLitByTheStoredRating) {
  const StarCase c = GetParam();
  // The keys count levels from 1 while the buttons count from 0, so "levelStar1" belongs to
  // levels[0]. It has to be stored before the scene loads, as start-up reads it.
  engine::PrefStore::SetInt("levelStar1", c.stored);
  MenuParts p;
  Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 1, {0}); });
  Frames(1);
  EXPECT_EQ(Lit(p.levels[0], 0), c.child0);
  EXPECT_EQ(Lit(p.levels[0], 1), c.child1);
  EXPECT_EQ(Lit(p.levels[0], 2), c.child2);
}

// The last two rows show that a rating out of range lights nothing instead of being held to the
// nearest valid one: 4 does not count as 3.
INSTANTIATE_TEST_SUITE_P(Ratings, FrontendStarsTest,
                         ::testing::Values(StarCase{0, false, false, false}, StarCase{1, false, false, true},
                                           StarCase{2, false, true, true}, StarCase{3, true, true, true},
                                           StarCase{4, false, false, false},
                                           StarCase{-1, false, false, false}));

TEST_F(FrontendMenuTest, FreeRoamOpensFromLevelFiveAndTheGuideStaysAwayOnceALevelWasStarted) {
  for (const int unlocked : {4, 5}) {
    // Each pass needs an empty store and a new runtime; otherwise the second would start with what
    // the first left behind.
    Fresh();
    engine::PrefStore::SetInt("lvlunlock", unlocked);
    engine::PrefStore::SetInt("TutorialDone", 1);
    MenuParts p;
    Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 12, {0}); });
    Frames(1);
    EXPECT_EQ(p.menu->FreeModeButton->interactable(), unlocked == 5) << unlocked;
    EXPECT_EQ(p.menu->UnlockFreeMod->activeSelf(), unlocked != 5) << unlocked;
    EXPECT_FALSE(p.menu->TutorialImages[0]->activeSelf());
    EXPECT_TRUE(p.menu->BtntoFlase[0]->interactable());
    // Level buttons up to the unlocked one, the "levelStar10" key with two digits too.
    EXPECT_TRUE(p.levels[static_cast<size_t>(unlocked - 1)]->interactable());
    // The unlocked number counts from 1, so as an index it names the first closed level: with 4
    // unlocked, levels[3] is open and levels[4] is not.
    EXPECT_FALSE(p.levels[static_cast<size_t>(unlocked)]->interactable());
  }
}

TEST_F(FrontendMenuTest, CarouselStaysInRangeAndGreysTheArrowAtEachEnd) {
  engine::PrefStore::SetInt("coins", 5);
  MenuParts p;
  Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 1, {0, 100, 200}); });
  Frames(1);
  MainMenu& m = *p.menu;
  m.PlayButton();
  // The spacing depends on the path: opening the selection puts two spaces before the amount,
  // while buying and the bonus write one space after it.
  EXPECT_EQ(m.CashText->text(), "  5");
  EXPECT_EQ(m.PriceText->text(), " 0");
  m.UpdatePlayer();
  EXPECT_FALSE(m.PreviousButton->interactable());
  EXPECT_TRUE(m.NextButton->interactable());
  // At index 0 there is nothing before, so the press must leave both the index and the lion shown
  // as they are.
  m.PreviousPlayer();
  EXPECT_EQ(m.i, 0);
  EXPECT_TRUE(p.lions[0]->activeSelf());
  m.nextPlayer();
  m.nextPlayer();
  // Two presses go from 0 to 2, the last index of three lions, so now the next arrow is the one to
  // grey out.
  EXPECT_EQ(m.i, 2);
  EXPECT_FALSE(m.NextButton->interactable());
  EXPECT_TRUE(m.PreviousButton->interactable());
  EXPECT_TRUE(p.lions[2]->activeSelf());
  EXPECT_FALSE(p.lions[0]->activeSelf());
  // The lion on show is moved to LionPos, which BuildMenu put at (3, 0, 4).
  EXPECT_EQ(p.lions[2]->transform().position(), engine::Vec3(3, 0, 4));
  EXPECT_EQ(m.PriceText->text(), " 200");
  // A stray press past the end still shows a real lion.
  m.nextPlayer();
  EXPECT_EQ(m.i, 2);
  EXPECT_TRUE(p.lions[2]->activeSelf());
}

TEST_F(FrontendMenuTest, BuyingWithExactlyThePriceLeavesNothingAndTooFewIsRefused) {
  engine::PrefStore::SetInt("coins", 100);
  MenuParts p;
  Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 1, {0, 100, 200}); });
  Frames(1);
  MainMenu& m = *p.menu;
  // Moves to the lion at index 1, which is not owned and costs 100, so the buy button takes the
  // place of the select button.
  m.nextPlayer();
  EXPECT_TRUE(m.BuyButton->activeSelf());
  EXPECT_FALSE(m.SelectButton->activeSelf());
  EXPECT_TRUE(m.LockedImage->enabled());
  m.Buy();
  // 100 coins less the price of 100 leaves 0, so a balance equal to the price is enough.
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 0);
  EXPECT_EQ(engine::PrefStore::GetInt("Cars1"), 1);
  EXPECT_EQ(m.CashText->text(), "0 ");
  EXPECT_FALSE(m.BuyButton->activeSelf());
  EXPECT_TRUE(m.SelectButton->activeSelf());
  EXPECT_TRUE(m.TopVedioButton->activeSelf());
  EXPECT_FALSE(m.BottomVediobutton->activeSelf());
  EXPECT_FALSE(m.LockedImage->enabled());
  EXPECT_EQ(m.i, 1);
  EXPECT_EQ(MainMenu::selectedPlayer, 0);  // buying does not select

  m.nextPlayer();
  // The third lion costs 200 and no coins are left, so the purchase must fail without touching the
  // balance.
  m.Buy();
  EXPECT_TRUE(m.buyWarning->activeSelf());
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 0);
  // HasKey rather than GetInt, because a refused purchase must not write the key at all, not even
  // as 0.
  EXPECT_FALSE(engine::PrefStore::HasKey("Cars2"));
  // 0.9 s is 54 frames and the 0.2 s below adds 12, so the two checks sit on either side of a
  // one-second warning without depending on the exact frame.
  Seconds(0.9);
  EXPECT_TRUE(m.buyWarning->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(m.buyWarning->activeSelf());

  // Back to the lion bought above; selection is a separate step, and only now does selectedPlayer
  // become 1.
  m.PreviousPlayer();
  m.Sel();
  EXPECT_EQ(MainMenu::selectedPlayer, 1);
  EXPECT_FALSE(m.SelectButton->activeSelf());
}

TEST_F(FrontendMenuTest, CoinBonusAddsAThousandOneSecondLaterWithATrailingSpace) {
  engine::PrefStore::SetInt("coins", 7);
  MenuParts p;
  Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 1, {0}); });
  Frames(1);
  p.menu->FreeVedioReward();
  Seconds(0.9);
  // The reward is delayed, so shortly before the second is up the balance must still be the old
  // one.
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 7);
  Seconds(0.2);
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 1007);
  EXPECT_EQ(p.menu->CashText->text(), "1007 ");
}

TEST_F(FrontendMenuTest, TheCoinBonusStopsAtTheCapAndRepairsAWrappedBalance) {
  struct Case {
    int before, after;
  };
  // 2147483000 + 1000 passes the int maximum of 2147483647 and is held there. Wrapped round 32
  // bits, the same sum would be -2147483296, which is the third case: a negative balance counts as
  // 0, so the bonus leaves 1000.
  for (const Case c :
       {Case{2147483000, std::numeric_limits<int>::max()},
        Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, Case{-2147483296, 1000}}) {
    SCOPED_TRACE(c.before);
    engine::PrefStore::SetInt("coins", c.before);
    MenuParts p;
    Load(1, [&](engine::Scene& s) { p = BuildMenu(s, 1, {0}); });
    Frames(1);
    p.menu->FreeVedioReward();
    Seconds(1.1);
    EXPECT_EQ(engine::PrefStore::GetInt("coins"), c.after);
    EXPECT_EQ(p.menu->CashText->text(), std::to_string(c.after) + " ");
  }
}

TEST_F(FrontendMenuTest, AnEmptyNameIsSavedAsGuestAndTheDialogOpensOnlyOnTheFirstRun) {
  AvatarsSel* profile = nullptr;
  engine::Entity* box = nullptr;
  engine::InputField* input = nullptr;
  // Used for two loads. The captured pointers are set again each time, so the checks after a load
  // look at that scene's own widgets.
  auto build = [&](engine::Scene& s) {
    profile = &s.CreateEntity("AvatarsSel").AddComponent<AvatarsSel>();
    box = &s.CreateEntity("ChangenameBox");
    box->SetActive(false);
    input = &s.CreateEntity("NameInput").AddComponent<engine::InputField>();
    profile->ChangenameBox = box;
    profile->NameInput = input;
    profile->nameText1 = &s.CreateEntity("nameText1").AddComponent<engine::Text>();
  };
  Load(1, build);
  Frames(1);
  EXPECT_TRUE(box->activeSelf());
  // This stored mark is what keeps the dialog shut on the second load.
  EXPECT_EQ(engine::PrefStore::GetInt("firstTime"), 2);
  profile->SaveName();
  EXPECT_EQ(engine::PrefStore::GetString("PlayerName"), "Guest");
  EXPECT_EQ(input->text(), "Guest");
  EXPECT_EQ(profile->nameText1->text(), "Guest");

  // There is no Fresh before this load, so the preferences survive as they would between two
  // visits to the menu.
  Load(2, build);
  Frames(1);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(profile->playerName, "Guest");
  profile->ChangeName();
  EXPECT_TRUE(box->activeSelf());
  // This input field was created by the second load, so its text can only have come from the saved
  // name.
  EXPECT_EQ(input->text(), "Guest");
}

}  // namespace
