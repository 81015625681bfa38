/*
 * Builds the lion selection screen under the menu's canvas, with the lion's name and arrows on the
 * left and the stats, purchase and video controls on the right. Some widgets are stored in
 * MainMenu's own fields and others in MenuUi, so both must outlive the build call's use of them.
 * Apart from the video buttons, a press goes through one shared closure that calls a MainMenu
 * method and then refreshes LionSelectionView. The canvas must already be set in MenuUi, and the
 * panel is left inactive at the end.
 */
#include <string>

#include "game/ads/RewardedVideo.h"
#include "game/frontend/LionSelectionView.h"
#include "game/frontend/MainMenu.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiPulse.h"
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

// The two parts of a row handed back to the caller so that their figures can be set after
// building; the icon and caption are fixed, so no pointer to them is kept.
struct StatRow {
  engine::Text* value = nullptr;
  engine::Slider* bar = nullptr;
};

// The row is 400 wide: the icon takes the first 38, the caption starts at 48, the number is
// right-aligned to end at 170 + 78 = 248, and the bar fills the last 136, from 264. The number and
// the bar take their names from the caller, so each can be found on its own.
StatRow AddStatRow(engine::UiBuilder& ui, Entity& card, float y, const char* icon, const char* caption,
                   const char* textName, const char* barName) {
  StatRow r;
  Entity& row =
      ui.AddNode(card, std::string(caption) + "Row", UiLayout::At(UiAnchor::TopLeft, {20, y}, {400, 46}));
  ui.AddImage(row, "Icon", UiLayout::Inset(UiAnchor::Left, 0, 0, {38, 38}), icon).SetRaycastTarget(false);
  Label(ui, row, "Caption", UiLayout::At(UiAnchor::Left, {48, 0}, {130, 40}), caption, 24, kCream,
        engine::TextAlign::MiddleLeft);
  r.value = &Label(ui, row, textName, UiLayout::At(UiAnchor::Left, {170, 0}, {78, 40}), "0", 28, kGold,
                   engine::TextAlign::MiddleRight);
  // The bar runs from 0 to 1, so a figure has to be scaled to that range before it is set here. It
  // starts empty, to match the "0" beside it.
  r.bar = &ui.AddSlider(row, barName, UiLayout::Inset(UiAnchor::Right, 0, 0, {136, 20}), 0.0f, 1.0f, 0.0f);
  r.bar->SetColors(Color::Hex(0x00000090), kOrange, Color::Clear());
  return r;
}

// A pill button that can be pressed by its field's name or by its operation's.
engine::Button& AddAliasedPill(engine::UiBuilder& ui, Entity& parent, const char* fieldName,
                               const char* operation, const UiLayout& layout, const char* label,
                               const char* icon, Color color, std::function<void()> onClick,
                               float fontSize = 34) {
  engine::Button& b =
      AddPillButton(ui, parent, fieldName, layout, label, icon, color, std::move(onClick), fontSize);
  // The caller gets the pill itself, not the alias, so the pointers kept in the menu refer to the
  // real button.
  AddAlias(ui, b, operation);
  return b;
}

}  // namespace

void BuildLionSelectPanel(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, RewardedVideo& video) {
  Entity& panel = ui.AddNode(out.canvas->entity(), "PlayerSelectionPanel", UiLayout::Stretch());
  out.playerSelectionPanel = &panel;
  menu.PlayerSelectionPanel = &panel;
  engine::Ref<MainMenu> m(&menu);
  engine::Ref<RewardedVideo> v(&video);
  auto& view = panel.AddComponent<LionSelectionView>();
  out.selectionView = &view;
  engine::Ref<LionSelectionView> viewRef(&view);
  // Wraps a MainMenu method that takes no arguments as a click handler. The refresh comes last so
  // that the view reads the state the method has just left behind. Both objects are looked up at
  // the moment of the press, and one that is gone is simply skipped.
  auto call = [m, viewRef](void (MainMenu::*op)()) {
    return [m, viewRef, op] {
      if (MainMenu* p = m.Get()) {
        p->ButtonClickSound();
        (p->*op)();
      }
      if (LionSelectionView* w = viewRef.Get()) w->Refresh();
    };
  };
  // Both video buttons share this handler. It does not refresh the view, unlike the handlers made
  // by call.
  auto watch = [m, v] {
    if (MainMenu* p = m.Get()) p->ButtonClickSound();
    if (RewardedVideo* r = v.Get()) r->ShowRewardedVideo(0);
  };

  // The left side: the lion on its stand, its name, the arrows and the way on.
  Entity& stage = ui.AddNode(panel, "Stage", UiLayout::LeftStrip(680));
  engine::Image& title =
      ui.AddPanel(stage, "TitleBanner", UiLayout::At(UiAnchor::Top, {0, 118}, {420, 58}), kOrange);
  title.SetRaycastTarget(false);
  Label(ui, title.entity(), "Title", UiLayout::Stretch(), "CHOOSE YOUR LION", 30, Color::White());
  out.lionName =
      &Label(ui, stage, "LionName", UiLayout::At(UiAnchor::Top, {0, 184}, {420, 56}), "", 46, kGold);
  out.lionName->SetFit(true);  // names come from the lions' data file
  menu.PreviousButton =
      &ui.AddIconButton(stage, "PreviousButton", UiLayout::Inset(UiAnchor::Left, 36, 20, {96, 96}),
                        "ability_arrow_left", call(&MainMenu::PreviousPlayer));
  AddAlias(ui, *menu.PreviousButton, "PreviousPlayer");
  menu.NextButton = &ui.AddIconButton(stage, "NextButton", UiLayout::Inset(UiAnchor::Right, 36, 20, {96, 96}),
                                      "ability_arrow_right", call(&MainMenu::nextPlayer));
  AddAlias(ui, *menu.NextButton, "nextPlayer");
  // The lock ignores touches, so it cannot block what lies under it. Only the image component is
  // switched off, not its entity, because the menu holds the Image and shows or hides it through
  // that.
  engine::Image& lock =
      ui.AddImage(stage, "LockedImage", UiLayout::Center({132, 132}, {0, 20}), "ability_lock");
  lock.SetRaycastTarget(false);
  lock.SetEnabled(false);
  menu.LockedImage = &lock;
  // This name differs from the right arrow's only in the case of its first letter: NextButton
  // steps to the next lion, while nextButton leaves the carousel by way of MainMenu::nextButton.
  // Keep the two apart when looking buttons up by name.
  out.proceed = &AddPillButton(ui, stage, "nextButton",
                               UiLayout::Inset(UiAnchor::Bottom, 0, kBannerRoom + 30, {330, 100}), "CONTINUE",
                               "play", kGreen, call(&MainMenu::nextButton), 40);

  engine::Button& back =
      AddRoundButton(ui, panel, "BackButton", UiLayout::Inset(UiAnchor::TopLeft, 36, 128, {84, 84}),
                     "ability_arrow_left", "", call(&MainMenu::BackButton));
  (void)back;

  // The right side: the stats, then buying or selecting, then the video offer.
  Entity& side = ui.AddNode(panel, "Side", UiLayout::Inset(UiAnchor::TopRight, 30, 128, {450, 520}));
  engine::Image& card = AddCard(ui, side, "StatsPanel", UiLayout::At(UiAnchor::Top, {0, 0}, {450, 262}));
  Label(ui, card.entity(), "Title", UiLayout::TopStrip(44, 10), "LION STATS", 28, kGold);
  // Rows are 46 high and placed 48 apart, which leaves a gap of 2. The last one ends at 202 + 46 =
  // 248, inside the card's 262; a fifth row at 250 would run past its edge.
  const StatRow walk = AddStatRow(ui, card.entity(), 58, "next", "WALK", "WalkSpeed", "WalkSpeedSlider");
  const StatRow run = AddStatRow(ui, card.entity(), 106, "stamina", "RUN", "RunningSpeed", "RunningSlider");
  const StatRow jump = AddStatRow(ui, card.entity(), 154, "jump", "JUMP", "JumpForce", "JumpSlider");
  const StatRow health = AddStatRow(ui, card.entity(), 202, "heart", "HEALTH", "Health", "HealthSlider");
  out.walkSpeed = walk.value;
  out.walkBar = walk.bar;
  out.runningSpeed = run.value;
  out.runBar = run.bar;
  out.jumpForce = jump.value;
  out.jumpBar = jump.bar;
  out.health = health.value;
  out.healthBar = health.bar;

  // One rectangle serves the buy button, the chosen badge and the select button, so any two shown
  // together would overlap. It starts 20 below the stats card (262 to 282) and ends at 374, 18
  // above the video button at 392.
  const UiLayout deal = UiLayout::At(UiAnchor::Top, {0, 282}, {450, 92});
  engine::Button& buy =
      AddAliasedPill(ui, side, "BuyButton", "Buy", deal, "", "coin", kBlue, call(&MainMenu::Buy));
  // The pill's own label is left empty because the button carries two texts. The right margin of
  // 150 keeps the price clear of the BUY label, which takes 24 + 120 = 144 from that edge.
  menu.PriceText = &Label(ui, buy.entity(), "PriceText", UiLayout::Stretch(80, 4, 150, 4), " 0", 40, kGold,
                          engine::TextAlign::MiddleLeft);
  Label(ui, buy.entity(), "Action", UiLayout::Inset(UiAnchor::Right, 24, 0, {120, 60}), "BUY", 40,
        Color::White(), engine::TextAlign::MiddleRight);
  buy.entity().SetActive(false);
  menu.BuyButton = &buy.entity();
  Entity& chosen = ui.AddNode(side, "Chosen", deal);
  ui.AddPanel(chosen, "Back", UiLayout::Stretch(), kPill).SetRaycastTarget(false);
  Label(ui, chosen, "Text", UiLayout::Stretch(), "CHOSEN", 36, kGreen);
  out.chosenBadge = &chosen;
  engine::Button& select = AddAliasedPill(ui, side, "SelectButton", "Sel", deal, "CHOOSE THIS LION",
                                          "profile", kGreen, call(&MainMenu::Sel), 34);
  // The pill keeps its label in a child named "Text". If no such child is found, selectLabel is
  // null, so code that changes the wording has to allow for that.
  out.selectLabel =
      select.entity().Find("Text") ? select.entity().Find("Text")->GetComponent<engine::Text>() : nullptr;
  menu.SelectButton = &select.entity();

  // The two video pills share the alias "ShowRewardedVideo", which is also the name of the main
  // panel's free-coins button. Each of them makes the same ShowRewardedVideo(0) call, so it does
  // not matter which one a lookup by that name finds.
  engine::Button& bottomVideo = AddAliasedPill(ui, side, "BottomVediobutton", "ShowRewardedVideo",
                                               UiLayout::At(UiAnchor::Top, {0, 392}, {450, 78}),
                                               "WATCH FOR +1000", "video", kOrange, watch, 30);
  bottomVideo.entity().SetActive(false);
  menu.BottomVediobutton = &bottomVideo.entity();
  // This pill hangs from the panel, not from the side column, so that it can sit level with the
  // top bar. The coin balance there reaches 24 + 250 = 274 from the right edge, so an inset of 290
  // leaves a gap of 16.
  engine::Button& topVideo = AddAliasedPill(ui, panel, "TopVedioButton", "ShowRewardedVideo",
                                            UiLayout::Inset(UiAnchor::TopRight, 290, 26, {200, 62}), "+1000",
                                            "video", kOrange, watch, 28);
  menu.TopVedioButton = &topVideo.entity();

  // Too few coins: a notice over the middle for a second.
  engine::Image& warn =
      AddCard(ui, panel, "buyWarning", UiLayout::Center({560, 120}, {0, -40}), Color::Hex(0x3A1218F2));
  Label(ui, warn.entity(), "Text", UiLayout::Stretch(16, 8, 16, 8), "NOT ENOUGH COINS!", 40, kGold);
  warn.entity().SetActive(false);
  menu.buyWarning = &warn.entity();

  // Hiding the root comes after everything is built, so the screen starts hidden even though many
  // of its children are active in their own right.
  panel.SetActive(false);
}

}  // namespace scenes::menu
