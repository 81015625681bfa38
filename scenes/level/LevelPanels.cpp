/*
 * Builds the level scene's dialogs, notices and loading screen, all hidden at first, and hands
 * back pointers to the widgets the game has to show, fill in or bind. BuildLevelPanels is the way
 * in: it makes the canvas and passes one LevelPanels through the builders, which store what they
 * create in it. AddModal lays the backdrop and card of each dialog, and the smaller helpers hang
 * controls on that backdrop, so their offsets count from the middle of the screen with y growing
 * downwards. No press is handled here and no live value is written.
 */
#include "scenes/level/LevelPanels.h"

#include <cstdint>
#include <string>

#include "game/hud/CompletionStars.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/level/HudStyle.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Entity;
using engine::TextAlign;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vec2;

// Text is taken out of raycasts because it often lies on top of a button, where it would otherwise
// be in the way of the press meant for the button beneath.
engine::Text& Label(UiBuilder& ui, Entity& parent, std::string name, const UiLayout& layout, const char* text,
                    float size, Color color = hud::kCream, bool bold = true) {
  engine::Text& t = ui.AddText(parent, std::move(name), layout, text, size, TextAlign::MiddleCenter, color);
  t.SetShadow(true);
  t.SetBold(bold);
  t.SetRaycastTarget(false);
  return t;
}

// A dimmed full-screen backdrop named `name` (the entity the game shows and hides)
// drawing a gold-rimmed card of `size` in its middle. The card's controls are children
// of the backdrop itself, placed from the middle, so a control is found by the panel's
// name and its own (LevelCompletePanel/HomeButton).
Entity& AddModal(UiBuilder& ui, Entity& canvas, const char* name, Vec2 size, Entity*& panel) {
  // The dim, the rim and the card are added in drawing order, back to front. The rim is 8 units
  // larger than the card in both directions, so 4 units of gold show on each side. `panel` and the
  // return value are the same entity: one is kept for the game, the other is used to add controls.
  engine::Image& dim = ui.AddPanel(canvas, name, UiLayout::Stretch(), hud::kDim, "");
  ui.AddPanel(dim.entity(), "CardEdge", UiLayout::Center(size + Vec2(8.0f)), hud::kCardEdge)
      .SetRaycastTarget(false);
  ui.AddPanel(dim.entity(), "Card", UiLayout::Center(size), hud::kCard);
  dim.entity().SetActive(false);
  panel = &dim.entity();
  return dim.entity();
}

// The title's centre lies 56 units below the card's top edge: for a 500-high card that is -250 +
// 56 = -194, and the 96-high box then starts 8 units inside the card. Pass `out` only for a title
// that must be reachable later.
Entity& AddTitle(UiBuilder& ui, Entity& panel, Vec2 cardSize, const char* text, engine::Text** out = nullptr,
                 const char* name = "Title") {
  const UiLayout layout = UiLayout::Center({cardSize.x - 40, 96}, {0, -cardSize.y * 0.5f + 56});
  engine::Text& t = Label(ui, panel, name, layout, text, 52, hud::kGold);
  if (out) *out = &t;
  return t.entity();
}

// A round picture button with a small caption under it.
engine::Button* AddRoundButton(UiBuilder& ui, Entity& card, const char* name, const char* icon,
                               const char* caption, Vec2 at, float size = 104.0f) {
  engine::Button& b = ui.AddIconButton(card, name, UiLayout::Center({size, size}, at), icon);
  // The caption's centre sits 18 units below the button's lower edge, so a 104 button puts it 70
  // under its own centre and a 144 button 90. It is a sibling of the button, not a child: hiding
  // the button alone leaves the caption on screen.
  Label(ui, card, std::string(name) + "Caption", UiLayout::Center({160, 30}, at + Vec2(0, size * 0.5f + 18)),
        caption, 20, hud::kCream);
  return &b;
}

engine::Button* AddWideButton(UiBuilder& ui, Entity& card, const char* name, const char* label, Vec2 at,
                              Vec2 size, Color color, const char* icon = nullptr) {
  // With an icon the button's own label stays empty and a separate one is added beside the
  // picture, otherwise the words would appear twice.
  engine::Button& b = ui.AddButton(card, name, UiLayout::Center(size, at), icon ? "" : label, {}, color, 34);
  if (icon) {
    ui.AddImage(b.entity(), "Icon", UiLayout::Inset(UiAnchor::Left, 18, 0, {size.y - 22, size.y - 22}), icon)
        .SetRaycastTarget(false);
    // The label starts where the icon ends: 18 + (size.y - 22) = size.y - 4, so at a height of 80
    // the icon covers 18 to 76 and the text begins at 76.
    Label(ui, b.entity(), "Text", UiLayout::Stretch(size.y - 4, 4, 14, 4), label, 30, Color::White());
  }
  return &b;
}

// The reward line of an end panel: a coin and the amount, named after its field.
engine::Text* AddReward(UiBuilder& ui, Entity& card, const char* textName) {
  Label(ui, card, "RewardCaption", UiLayout::Center({400, 30}, {0, -116}), "REWARD", 24, hud::kCream);
  engine::Image& row = ui.AddPanel(card, "RewardRow", UiLayout::Center({300, 84}, {0, -62}), hud::kPill);
  row.SetRaycastTarget(false);
  ui.AddImage(row.entity(), "Coin", UiLayout::Inset(UiAnchor::Left, 22, 0, {60, 60}), "coin")
      .SetRaycastTarget(false);
  return &Label(ui, row.entity(), textName, UiLayout::Stretch(88, 4, 20, 4), "0", 56, hud::kGold);
}

// Shared by the three ways a run can end. `next` is assigned only when `withNext` is set, so check
// it before use on the other panels. The control names repeat from panel to panel, so a search by
// name has to include the panel's.
EndPanel AddEndPanel(UiBuilder& ui, Entity& canvas, const char* name, const char* title,
                     const char* rewardName, bool withNext, const char* titleName = "Title") {
  EndPanel p;
  const Vec2 size{720, 500};
  Entity& card = AddModal(ui, canvas, name, size, p.panel);
  AddTitle(ui, card, size, title, &p.title, titleName);
  p.reward = AddReward(ui, card, rewardName);
  p.doubleReward =
      AddWideButton(ui, card, "ShowRewardedVideo", "2X REWARD", {0, 36}, {330, 80}, hud::kGreen, "video");
  const float y = 138;
  // Both rows stay centred: three buttons stand 180 apart, which leaves 20 units between their
  // 160-wide captions, and two stand at 110 either side of the middle.
  if (withNext) {
    p.home = AddRoundButton(ui, card, "HomeButton", "ability_home", "HOME", {-180, y});
    p.restart = AddRoundButton(ui, card, "RestartButton", "ability_restart", "RETRY", {0, y});
    p.next = AddRoundButton(ui, card, "NextLevelButton", "ability_next", "NEXT", {180, y});
  } else {
    p.home = AddRoundButton(ui, card, "HomeButton", "ability_home", "HOME", {-110, y});
    p.restart = AddRoundButton(ui, card, "RestartButton", "ability_restart", "RETRY", {110, y});
  }
  return p;
}

// A notice across the top of the screen that lets touches through. It sits above the
// end panels' cards (which start some 100 units down), so it never hides their titles.
Entity* AddNotice(UiBuilder& ui, Entity& canvas, const char* name, const char* text, Color color) {
  // The outer panel is the coloured rim and the entity that gets switched; the inner one, 4 units
  // smaller on each side, and the text hang below it and so appear and vanish with it.
  engine::Image& edge = ui.AddPanel(canvas, name, UiLayout::At(UiAnchor::Top, {0, 14}, {520, 76}), color);
  edge.SetRaycastTarget(false);
  engine::Image& inner = ui.AddPanel(edge.entity(), "Back", UiLayout::Stretch(4, 4, 4, 4), hud::kCard);
  inner.SetRaycastTarget(false);
  Label(ui, inner.entity(), "Text", UiLayout::Stretch(12, 4, 12, 4), text, 32, color);
  edge.entity().SetActive(false);
  return &edge.entity();
}

// What the mini-map's marks mean, in the colours and pictures the map draws them with.
void AddMapLegend(UiBuilder& ui, Entity& card) {
  struct Mark {
    const char* name;
    const char* sprite;
    uint32_t colour;
    const char* label;
  };
  // The colours and pictures are written out here, so a change to the map's marks has to be
  // repeated in this table.
  const Mark marks[] = {{"Cave", "home", 0x43B357FF, "CAVE"},   {"Task", "star_full", 0xB06AE0FF, "TASK"},
                        {"Prey", "circle", 0xF2C94CFF, "PREY"}, {"Wild", "circle", 0xE5333FFF, "WILD"},
                        {"Food", "circle", 0xA0642EFF, "FOOD"}, {"Water", "circle", 0x3FA9E0FF, "WATER"}};
  // Along the foot of the card (the panel is the whole screen, the card centred on it).
  Entity& legend = ui.AddNode(card, "MapLegend", UiLayout::Center({600, 40}, {0, 165}));
  // Six entries, 100 units apart, fill the 600-wide strip: the first mark is centred at -280, and
  // the last label, centred at 264 and 66 wide, ends at 297. A seventh entry would run past the
  // strip unless the spacing shrinks.
  float x = -250;
  for (const Mark& m : marks) {
    ui.AddImage(legend, std::string(m.name) + "Mark", UiLayout::Center({26, 26}, {x - 30, 0}), m.sprite,
                Color::Hex(m.colour))
        .SetRaycastTarget(false);
    Label(ui, legend, std::string(m.name) + "Label", UiLayout::Center({66, 30}, {x + 14, 0}), m.label, 16,
          hud::kCream);
    x += 100;
  }
}

// Resume is larger than its neighbours and centred 10 units higher, and its caption still ends
// above the map legend at the card's foot.
void BuildPause(UiBuilder& ui, Entity& canvas, LevelPanels& p) {
  const Vec2 size{640, 420};
  Entity& card = AddModal(ui, canvas, "PausePanel", size, p.pausePanel);
  AddTitle(ui, card, size, "PAUSED");
  p.pauseHome = AddRoundButton(ui, card, "HomeButton", "ability_home", "HOME", {-180, 16});
  p.resume = AddRoundButton(ui, card, "ResumeButton", "ability_play", "RESUME", {0, 6}, 144);
  p.pauseRestart = AddRoundButton(ui, card, "RestartButton", "ability_restart", "RESTART", {180, 16});
  AddMapLegend(ui, card);
}

void BuildStartPanels(UiBuilder& ui, Entity& canvas, LevelPanels& p) {
  const Vec2 size{700, 420};
  Entity& card = AddModal(ui, canvas, "StartObjectivePanel", size, p.startObjectivePanel);
  AddTitle(ui, card, size, "OBJECTIVE");
  p.startObjectiveText = &Label(ui, card, "StartObjectiveText", UiLayout::Center({620, 170}, {0, -10}), "",
                                34, hud::kCream, false);
  p.startObjectiveText->SetFit(true);  // the objective comes from the level's data file
  p.startTimer = AddWideButton(ui, card, "StartTimer", "START", {0, 140}, {280, 88}, hud::kGreen);

  // The round's length and the pay per kill are part of this fixed text, not read from data, so a
  // change to either rule needs the wording changed as well.
  Entity& free = AddModal(ui, canvas, "FreeModeObjectivePanel", size, p.freeModeObjectivePanel);
  AddTitle(ui, free, size, "FREE ROAM");
  Label(ui, free, "Text", UiLayout::Center({620, 170}, {0, -10}),
        "Five minutes of open savanna. Hunt what you can: every kill pays 100 coins.", 32, hud::kCream,
        false);
  p.freeModeStartOk =
      AddWideButton(ui, free, "OnfreeModeStartOkButton", "OK", {0, 140}, {280, 88}, hud::kGreen);
}

// The loading screen has a canvas of its own, apart from the dialogs. Only the screen entity below
// it is switched off, and that is the one to activate. The bar's fill and the percentage are
// separate widgets, both starting at zero, and have to be updated together.
void BuildLoadingScreen(UiBuilder& ui, LevelPanels& p) {
  engine::Canvas& canvas = ui.AddCanvas("Loading", 40);
  engine::Image& screen =
      ui.AddPanel(canvas.entity(), "LoadingScreen", UiLayout::Stretch(), Color::Hex(0x101622FF), "");
  Label(ui, screen.entity(), "Title", UiLayout::Center({800, 90}, {0, -80}), "LOADING", 64, hud::kGold);
  engine::Image& back = ui.AddPanel(screen.entity(), "LoadingBar", UiLayout::Center({720, 40}, {0, 20}),
                                    Color::Hex(0x00000090));
  p.loadingBarFillingImage =
      &ui.AddFillImage(back.entity(), "LoadingBarFillingImage", UiLayout::Stretch(5, 5, 5, 5), "white",
                       hud::kGold, engine::FillMethod::Horizontal, engine::FillOrigin::Left);
  p.loadingBarFillingImage->SetFillAmount(0.0f);
  p.loadingScreenPercentText = &Label(ui, screen.entity(), "LoadingScreenPercentText",
                                      UiLayout::Center({240, 56}, {0, 84}), "0%", 40, hud::kCream);
  Label(ui, screen.entity(), "Tip", UiLayout::BottomStrip(80, 30),
        "Tip: eat a carcass to win back your health.", 26, hud::kCream, false);
  screen.entity().SetActive(false);
  p.loadingScreen = &screen.entity();
}

}  // namespace

// Three stars straddling the top edge of the completion card, the middle one raised.
void AddCompletionStars(UiBuilder& ui, const EndPanel& panel) {
  // A panel that was never built gets no stars.
  if (!panel.panel) return;
  Entity& card = *panel.panel;
  // The offsets here rely on the 500-high card of AddEndPanel, whose top edge is at -250. The
  // middle star is centred at -280 - 6 = -286 and the outer two at -280 + 18 = -262, so all three
  // cross that edge. Change the card's height and these must move too.
  Entity& row = ui.AddNode(card, "Stars", UiLayout::Center({360, 120}, {0, -280}));
  auto& stars = row.AddComponent<CompletionStars>();
  const Vec2 at[3] = {{-104, 18}, {0, -6}, {104, 18}};
  const float size[3] = {84, 104, 84};
  for (int i = 0; i < 3; ++i) {
    engine::Image& star = ui.AddImage(row, "Star" + std::to_string(i),
                                      UiLayout::Center({size[i], size[i]}, at[i]), "star_empty");
    star.SetRaycastTarget(false);
    // Slots run from left to right, so index 1 is the large star in the middle.
    stars.stars[static_cast<size_t>(i)] = &star;
  }
  // A tag on the card's top edge beside the stars when the run was played on the
  // relaxed clock.
  engine::Image& relaxed =
      ui.AddPanel(card, "RelaxedMark", UiLayout::Center({200, 34}, {250, -250}), hud::kBlue);
  // The tag spans 150 to 350 across, just clear of the right star, which ends at 146, and inside
  // the card's half width of 360.
  relaxed.SetRaycastTarget(false);
  Label(ui, relaxed.entity(), "Text", UiLayout::Stretch(), "RELAXED CLOCK", 20, engine::Color::White());
  relaxed.entity().SetActive(false);
  stars.relaxedMark = &relaxed.entity();
}

// The returned pointers refer to entities in `scene` and must not be used once those are gone. The
// stars go on after the completion panel because they need its backdrop, and the notices come
// after the end panels so that they are drawn over them. `p.reward` is the notice about a doubled
// reward, while the `reward` inside an EndPanel is the text showing the amount.
LevelPanels BuildLevelPanels(engine::Scene& scene) {
  LevelPanels p;
  UiBuilder ui(scene);
  engine::Canvas& canvas = ui.AddCanvas("Panels", 20);
  p.canvas = &canvas;
  Entity& root = canvas.entity();

  BuildStartPanels(ui, root, p);
  BuildPause(ui, root, p);
  p.levelComplete = AddEndPanel(ui, root, "LevelCompletePanel", "LEVEL COMPLETE!", "TotalRewardText", true);
  AddCompletionStars(ui, p.levelComplete);
  p.levelFailed = AddEndPanel(ui, root, "LevelFailedPanel", "LEVEL FAILED", "LevelFailRewardText", false);
  p.freeModeComplete = AddEndPanel(ui, root, "FreeModeCompletePanel", "TIME's UP", "FreeMTotalReward", false,
                                   "LevelCompleteText");

  p.reward = AddNotice(ui, root, "Reward", "REWARD DOUBLED!", hud::kGold);
  p.skipped = AddNotice(ui, root, "Skipped", "Video skipped - reward paid", hud::kCream);
  p.failed = AddNotice(ui, root, "Failed", "No video right now", hud::kRed);

  BuildLoadingScreen(ui, p);
  return p;
}

}  // namespace scenes
