/*
 * Builds the menu's top bar, with the profile badge and coin balance, and its main panel, with the
 * play, shop, video and link buttons. Both hang from the canvas already held in MenuUi and write
 * their widgets back into it for other menu code to use. Click handlers hold Ref handles to the
 * menu objects and test them at each press, so a press after an object is gone skips that object.
 * The player's name and coins are read from the preferences once, while the bar is being built.
 */
#include <string>

#include "game/ads/RewardedVideo.h"
#include "game/frontend/AvatarLoader.h"
#include "game/frontend/AvatarsSel.h"
#include "game/frontend/MainMenu.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiPulse.h"
#include "scenes/common/TitleArt.h"
#include "scenes/menu/MenuPanels.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

using engine::Color;
using engine::Entity;
using engine::UiAnchor;
using engine::UiLayout;
using engine::Vec2;

namespace {

// A pulsing hand tapping a control, with a speech bubble beside it; one of the
// first-run guide pictures. `hand` and `bubble` are placed within `parent`.
Entity& AddGuideHand(engine::UiBuilder& ui, Entity& parent, const char* name, const UiLayout& hand,
                     const UiLayout& bubbleAt, std::string_view text) {
  // The guide node fills its parent, so hand and bubble positions use the same coordinates as the
  // parent's buttons. For the PLAY guide the bubble is centred at -330 and 240 wide, so it ends at
  // -210, 40 short of the shop button's left edge at -170.
  Entity& guide = ui.AddNode(parent, name, UiLayout::Stretch());
  // The hand lies on top of the control it points at, so it must let touches through; otherwise it
  // would swallow the very tap it asks for.
  ui.AddImage(guide, "Hand", hand, "hand").SetRaycastTarget(false);
  engine::Image& bubble = ui.AddPanel(guide, "Bubble", bubbleAt, Color::Hex(0xFFF4DEF2));
  bubble.SetRaycastTarget(false);
  engine::Text& t =
      Label(ui, bubble.entity(), "Text", UiLayout::Stretch(8, 2, 8, 2), text, 24, Color::Hex(0x2B1B10FF));
  t.SetShadow(false);
  // The pulse sits on the guide node, the common parent of the hand and the bubble, so one
  // component serves the whole picture.
  guide.AddComponent<engine::UiPulse>(1.0f, 0.45f);
  return guide;
}

}  // namespace

void BuildTopBar(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, AvatarsSel& profile) {
  // The bar is a child of the canvas, not of the main panel, so hiding that panel does not take
  // the name and coins away with it.
  Entity& bar = ui.AddNode(out.canvas->entity(), "TopBar", UiLayout::TopStrip(110));
  out.topBar = &bar;

  // The profile badge opens the profile panel.
  engine::Button& badge =
      ui.AddButton(bar, "ProfileBadge", UiLayout::Inset(UiAnchor::TopLeft, 24, 18, {310, 78}), "", {}, kPill);
  engine::Image& ring = ui.AddImage(badge.entity(), "AvatarRing",
                                    UiLayout::Inset(UiAnchor::Left, 8, 0, {66, 66}), "circle", kGold);
  ring.SetRaycastTarget(false);
  // The margins of 4 shrink the picture to 58 within the ring of 66, which leaves a gold rim
  // around it. The first avatar is only the starting picture.
  out.badgeAvatar = &ui.AddImage(ring.entity(), "ProfileImage", UiLayout::Stretch(4, 4, 4, 4), "avatar_0");
  out.badgeAvatar->SetRaycastTarget(false);
  auto& loader = out.badgeAvatar->entity().AddComponent<AvatarLoader>();
  // Sprites are added in number order, so position k in the loader's list is avatar k. Changing
  // the order would make a stored index pick a different picture.
  for (int k = 0; k < engine::Sprites::avatarCount(); ++k)
    loader.Avatars.push_back(engine::Sprites::Avatar(k));
  loader.ProfileImage = out.badgeAvatar;
  // The test for an empty name is made on the clipped result, so a name that clips to nothing also
  // shows as "Guest".
  const std::string stored = AvatarsSel::ClipName(engine::PrefStore::GetString("PlayerName"));
  out.badgeName = &Label(ui, badge.entity(), "PlayerName", UiLayout::Stretch(86, 6, 12, 30),
                         stored.empty() ? "Guest" : stored, 26, kCream, engine::TextAlign::MiddleLeft);
  out.badgeName->SetFit(true);
  Label(ui, badge.entity(), "Caption", UiLayout::Stretch(86, 44, 12, 6), "KING OF THE PRIDE", 16, kGold,
        engine::TextAlign::MiddleLeft, false);

  // The coin balance.
  engine::Image& coins =
      ui.AddPanel(bar, "CoinBalance", UiLayout::Inset(UiAnchor::TopRight, 24, 22, {250, 70}), kPill);
  coins.SetRaycastTarget(false);
  ui.AddImage(coins.entity(), "Coin", UiLayout::Inset(UiAnchor::Left, 8, 0, {56, 56}), "coin")
      .SetRaycastTarget(false);
  // This is a snapshot: 250 coins give the text "  250", and a later change to the stored balance
  // shows only when someone writes to cashText again.
  out.cashText = &Label(ui, coins.entity(), "CashText", UiLayout::Stretch(70, 4, 18, 4),
                        "  " + std::to_string(engine::PrefStore::GetInt("coins")), 34, kGold,
                        engine::TextAlign::MiddleRight);

  // Tapping the badge renames the player, as the profile panel's rename button does.
  engine::Ref<MainMenu> m(&menu);
  engine::Ref<AvatarsSel> sel(&profile);
  // The badge was created with an empty handler, so this listener supplies its action. More
  // listeners can be added through profileBadge.
  badge.onClick.AddListener([m, sel] {
    if (MainMenu* p = m.Get()) p->ButtonClickSound();
    if (AvatarsSel* p = sel.Get()) p->ChangeName();
  });
  // What is kept here is the alias's entity, not the badge's, so the rename target can be handled
  // apart from the badge.
  out.badgeRename = &AddAlias(ui, badge, "ChangeName").entity();
  out.profileBadge = &badge;
}

void BuildMainPanel(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, RewardedVideo& video) {
  Entity& panel = ui.AddNode(out.canvas->entity(), "MainMenuPanel", UiLayout::Stretch());
  out.mainMenuPanel = &panel;
  engine::Ref<MainMenu> m(&menu);
  engine::Ref<RewardedVideo> v(&video);

  BuildProwlLogo(ui, panel, 96.0f, 0.5f);

  // Positions in this column are measured from its top centre. The round buttons are 100 wide and
  // centred at -120, 0 and 120, so they span -170 to 170 with gaps of 20, just inside the 360
  // width of PLAY.
  Entity& column = ui.AddNode(panel, "Actions", UiLayout::Inset(UiAnchor::Right, 44, 0, {380, 560}));
  engine::Button& play = AddPillButton(
      ui, column, "PlayButton", UiLayout::At(UiAnchor::Top, {0, 40}, {360, 118}), "PLAY", "play", kGreen,
      [m] {
        if (MainMenu* p = m.Get()) {
          p->ButtonClickSound();
          p->PlayButton();
          // Entering the carousel shows the lion on display.
          p->UpdatePlayer();
        }
      },
      52);
  out.playButton = &play;
  // LIONS takes the same steps as PLAY, in the same order, so a change to how the carousel is
  // entered has to be made in both handlers.
  engine::Button& shop =
      AddRoundButton(ui, column, "ShopButton", UiLayout::At(UiAnchor::Top, {-120, 196}, {100, 100}),
                     "ability_shop", "LIONS", [m] {
                       if (MainMenu* p = m.Get()) {
                         p->ButtonClickSound();
                         p->PlayButton();
                         p->UpdatePlayer();
                       }
                     });
  // The profile and settings buttons get no action here. They are handed out through MenuUi so
  // that their listeners can be attached once the panels they concern exist.
  out.profileButton =
      &AddRoundButton(ui, column, "ProfileButton", UiLayout::At(UiAnchor::Top, {0, 196}, {100, 100}),
                      "ability_profile", "PROFILE", {});
  out.settingsButton =
      &AddRoundButton(ui, column, "SettingsButton", UiLayout::At(UiAnchor::Top, {120, 196}, {100, 100}),
                      "ability_settings", "SETTINGS", {});
  // No pointer to this button is kept; it is reached by its name, which matches the alias on the
  // selection screen's video pills.
  AddPillButton(
      ui, column, "ShowRewardedVideo", UiLayout::At(UiAnchor::Top, {0, 356}, {360, 84}), "FREE COINS",
      "video", kOrange,
      [v, m] {
        if (MainMenu* p = m.Get()) p->ButtonClickSound();
        if (RewardedVideo* r = v.Get()) r->ShowRewardedVideo(0);
      },
      34);

  // The store links and the partner advert, small, bottom left.
  Entity& links =
      ui.AddNode(panel, "Links", UiLayout::Inset(UiAnchor::BottomLeft, 40, kBannerRoom + 44, {520, 96}));
  // A table row for one link. The member pointer limits the action to a MainMenu method that takes
  // no arguments and returns nothing.
  struct Link {
    const char* name;
    const char* sprite;
    const char* caption;
    void (MainMenu::*call)();
  };
  const Link list[] = {{"RateUSLink", "ability_star_full", "RATE US", &MainMenu::RateUSLink},
                       {"MoreGamesLink", "ability_next", "GAMES", &MainMenu::MoreGamesLink},
                       {"adlink", "ability_shop", "STORE", &MainMenu::adlink},
                       {"showpartnerad", "ability_video", "HOT GAME", &MainMenu::showpartnerad}};
  float x = 0;
  for (const Link& l : list) {
    // The handler outlives the local table, so it captures a copy of the member pointer; a
    // reference to the row would dangle once this function returns.
    auto call = l.call;
    engine::Button& b = AddRoundButton(ui, links, l.name, UiLayout::At(UiAnchor::Left, {x, -10}, {78, 78}),
                                       l.sprite, l.caption, [m, call] {
                                         if (MainMenu* p = m.Get()) {
                                           p->ButtonClickSound();
                                           (p->*call)();
                                         }
                                       });
    // These buttons are collected so that they can be switched as a group. The list holds the
    // links in table order, followed by the shop button added below.
    out.btntoFlase.push_back(&b);
    // Each button is 78 wide, so a step of 128 leaves 50 between neighbours. The fourth starts at
    // 384 and ends at 462, within the strip's 520; a fifth would end at 590 and need a wider
    // strip.
    x += 128;
  }
  out.shopButton = &shop;
  // The first-run guide holds back the shop and the links; the free-coins video stays
  // usable from the first launch.
  out.btntoFlase.push_back(&shop);

  // The finger on PLAY itself, the bubble out to its left, clear of the title and of
  // the round buttons under PLAY.
  out.tutorialImages.push_back(
      &AddGuideHand(ui, column, "GuidePlay", UiLayout::At(UiAnchor::Top, {-96, 104}, {84, 84}),
                    UiLayout::At(UiAnchor::Top, {-330, 190}, {240, 54}), "TAP PLAY!"));
}

}  // namespace scenes::menu
