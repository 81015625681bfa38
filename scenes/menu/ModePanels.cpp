/*
 * Lays out the game mode screen and the level select, two panels on the menu canvas that both
 * start hidden. Pointers go two ways: into MenuUi for the scene's later wiring, and into MainMenu,
 * whose lists of level buttons, relaxed marks and locks grow by one entry per tile. Most presses
 * reach MainMenu through a Ref checked at press time, while listeners built here swap the two
 * panels. Tiles start with their stars and relaxed marks hidden and their locks showing, since
 * nothing here reads the player's progress.
 */
#include <string>

#include "game/frontend/MainMenu.h"
#include "game/state/SceneRefs.h"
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

// Hand and bubble share one parent node, which carries the pulse, so the guide can be shown or
// hidden as a unit. Both pieces let presses through because a guide can lie over the control it
// points at: GuideLevel1 starts at {-20, 56} and is 200 wide, which overlaps the first tile at
// {10, 0}.
Entity& AddGuide(engine::UiBuilder& ui, Entity& parent, const char* name, const UiLayout& at,
                 std::string_view text) {
  Entity& guide = ui.AddNode(parent, name, at);
  ui.AddImage(guide, "Hand", UiLayout::At(UiAnchor::Top, {0, 0}, {80, 80}), "hand").SetRaycastTarget(false);
  engine::Image& bubble =
      ui.AddPanel(guide, "Bubble", UiLayout::At(UiAnchor::Top, {0, 80}, {260, 50}), Color::Hex(0xFFF4DEF2));
  bubble.SetRaycastTarget(false);
  Label(ui, bubble.entity(), "Text", UiLayout::Stretch(8, 2, 8, 2), text, 22, Color::Hex(0x2B1B10FF))
      .SetShadow(false);
  guide.AddComponent<engine::UiPulse>(1.0f, 0.45f);
  return guide;
}

// A big card button: an icon disc, a title and a line under it.
engine::Button& AddModeCard(engine::UiBuilder& ui, Entity& parent, const char* name, Vec2 at,
                            const char* icon, const char* title, const char* line, Color color,
                            std::function<void()> onClick) {
  engine::Button& b =
      ui.AddButton(parent, name, UiLayout::Center({360, 300}, at), "", std::move(onClick), color);
  // A translucent dark layer set 6 units in from the edges, so the button's own colour stays at
  // full strength only as a rim.
  ui.AddPanel(b.entity(), "Face", UiLayout::Stretch(6, 6, 6, 6), Color::Hex(0x00000040))
      .SetRaycastTarget(false);
  ui.AddImage(b.entity(), "Icon", UiLayout::At(UiAnchor::Top, {0, 30}, {130, 130}), icon)
      .SetRaycastTarget(false);
  Label(ui, b.entity(), "Title", UiLayout::At(UiAnchor::Top, {0, 172}, {340, 56}), title, 44, Color::White());
  Label(ui, b.entity(), "Line", UiLayout::At(UiAnchor::Top, {0, 230}, {340, 36}), line, 22, kCream,
        engine::TextAlign::MiddleCenter, false);
  return b;
}

// Builds the tile for level n and appends one entry each to levelButtons, RelaxedMarks and
// LockedImg. Level n is found at index n - 1 in all three only if the lists start empty and the
// tiles are built in rising order, as the loop in BuildModePanels does.
void BuildLevelTile(engine::UiBuilder& ui, Entity& grid, MainMenu& menu, int n, Vec2 at) {
  const std::string num = std::to_string(n);
  Entity& tile = ui.AddNode(grid, "Level" + num, UiLayout::At(UiAnchor::TopLeft, at, {150, 120}));
  const Vec2 starAt[3] = {{40, 0}, {0, -6}, {-40, 0}};  // children 0, 1, 2: right, middle, left
  // The empty slots hang under the tile, not the button, so they do not disturb the child order
  // the button's stars depend on.
  Entity& slots = ui.AddNode(tile, "StarSlots", UiLayout::Stretch());
  for (int c = 2; c >= 0; --c) {
    ui.AddImage(slots, "Slot", UiLayout::At(UiAnchor::Bottom, starAt[c] + Vec2(0, -2), {40, 40}),
                "star_empty", Color::Hex(0xFFFFFF90))
        .SetRaycastTarget(false);
  }
  // The level number is captured by value, so each tile's button selects its own level.
  engine::Ref<MainMenu> m(&menu);
  engine::Button& b = ui.AddButton(
      tile, "LevelButton" + num, UiLayout::At(UiAnchor::Top, {0, 0}, {128, 86}), "",
      [m, n] {
        if (MainMenu* p = m.Get()) {
          p->ButtonClickSound();
          p->Select(n);
        }
      },
      n == 1 ? kGreen : kOrange);
  // The star marks must be the button's first three children.
  for (int c = 0; c < 3; ++c) {
    // Each full star lands exactly on its empty slot although their parents differ. The star's
    // bottom offset of 32 from the 86-unit button gives 118 from the tile's top, and the slot's
    // offset of -2 from the 120-unit tile gives 118 as well.
    engine::Image& star =
        ui.AddImage(b.entity(), "Star" + std::to_string(c),
                    UiLayout::At(UiAnchor::Bottom, starAt[c] + Vec2(0, 32), {40, 40}), "star_full", kGold);
    star.SetRaycastTarget(false);
    star.entity().SetActive(false);
  }
  // Added after the stars so that it does not push them out of the first three child positions.
  Label(ui, b.entity(), "Number", UiLayout::Stretch(4, 0, 4, 6), num, 48, Color::White());
  menu.levelButtons.push_back(&b);

  // Across the tile's top edge when its best stars were earned on the relaxed clock.
  engine::Image& relaxed =
      ui.AddPanel(tile, "RelaxedMark" + num, UiLayout::At(UiAnchor::Top, {0, -12}, {104, 24}), kBlue);
  relaxed.SetRaycastTarget(false);
  Label(ui, relaxed.entity(), "Text", UiLayout::Stretch(), "RELAXED", 16, Color::White());
  relaxed.entity().SetActive(false);
  menu.RelaxedMarks.push_back(&relaxed.entity());

  // The lock leaves the number readable: a veil and a padlock badge in the corner.
  engine::Image& lock = ui.AddPanel(tile, "LockedImg" + num, UiLayout::At(UiAnchor::Top, {0, 0}, {128, 86}),
                                    Color::Hex(0x0A0D1488));
  engine::Image& badge = ui.AddImage(
      lock.entity(), "Badge", UiLayout::Inset(UiAnchor::TopRight, -12, -12, {46, 46}), "circle", kSlate);
  // The badge lets presses through, but the veil under it is not taken out of raycasting; it
  // covers the same 128 by 86 area as the level button.
  badge.SetRaycastTarget(false);
  ui.AddImage(badge.entity(), "Lock", UiLayout::Stretch(9, 8, 9, 10), "lock", kCream).SetRaycastTarget(false);
  // The lock is left active, so a tile looks locked until this entity is hidden through the list.
  menu.LockedImg.push_back(&lock.entity());
}

}  // namespace

// Builds the mode screen, then the level select, then the listeners that swap them, which need
// both panels to exist. out.canvas must already be set. A second call with the same menu would
// append another set of tiles to its lists and break the match between index and level.
void BuildModePanels(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, int levelCount) {
  engine::Ref<MainMenu> m(&menu);
  // Turns a MainMenu method without parameters into a click handler that plays the click sound and
  // then runs the method. The inner lambda copies the handle and the method pointer, so it stays
  // valid after this function returns, and it does nothing once the handle yields null.
  auto call = [m](void (MainMenu::*op)()) {
    return [m, op] {
      if (MainMenu* p = m.Get()) {
        p->ButtonClickSound();
        (p->*op)();
      }
    };
  };

  // Mode selection.
  Entity& mode = ui.AddNode(out.canvas->entity(), "ModeSelectionPanel", UiLayout::Stretch());
  out.modeSelectionPanel = &mode;
  menu.ModeSelectionPanel = &mode;
  engine::Image& title =
      ui.AddPanel(mode, "TitleBanner", UiLayout::At(UiAnchor::Top, {0, 118}, {420, 62}), kOrange);
  title.SetRaycastTarget(false);
  Label(ui, title.entity(), "Title", UiLayout::Stretch(), "GAME MODE", 34, Color::White());
  AddRoundButton(ui, mode, "ModeSelBackButton", UiLayout::Inset(UiAnchor::TopLeft, 36, 128, {84, 84}),
                 "ability_arrow_left", "", call(&MainMenu::ModeSelBackButton));

  Entity& cards = ui.AddNode(mode, "Cards", UiLayout::Center({900, 320}, {0, 30}));
  // Gets an empty handler because its action needs the level select, which is not built yet;
  // openLevels is attached near the end of this function.
  engine::Button& levels = AddModeCard(ui, cards, "LevelsButton", {-210, 0}, "ability_claw", "LEVELS",
                                       "TWENTY HUNTS TO MASTER", kOrange, {});
  out.levelsButton = &levels;
  engine::Button& free = AddModeCard(ui, cards, "FreeModeButton", {210, 0}, "ability_fly", "FREE ROAM",
                                     "FIVE MINUTES, NO RULES", kBlue, call(&MainMenu::FreeModeSelection));
  AddAlias(ui, free, "FreeModeSelection");
  menu.FreeModeButton = &free;
  // The lock over free roam; pressing it says how to open it.
  // Opaque, so the card's own title does not show through under the lock's words;
  // the lock names the mode itself instead.
  engine::Button& lock = ui.AddButton(cards, "UnlockFreeMod", UiLayout::Center({360, 300}, {210, 0}), "",
                                      call(&MainMenu::UnlockFreeM), Color::Hex(0x0A0D14FF));
  AddAlias(ui, lock, "UnlockFreeM");
  ui.AddImage(lock.entity(), "Lock", UiLayout::At(UiAnchor::Top, {0, 34}, {100, 100}), "lock", kCream)
      .SetRaycastTarget(false);
  Label(ui, lock.entity(), "Mode", UiLayout::At(UiAnchor::Top, {0, 150}, {340, 50}), "FREE ROAM", 40,
        Color::Hex(0x8A93A6FF));
  Label(ui, lock.entity(), "Text", UiLayout::At(UiAnchor::Top, {0, 212}, {340, 50}), "REACH LEVEL 5", 34,
        kGold);
  // The lock has the same 360 by 300 size and {210, 0} position as the free roam card, so hiding
  // this one entity uncovers the whole card.
  menu.UnlockFreeMod = &lock.entity();
  engine::Image& notice =
      AddCard(ui, mode, "UnlockFreeMImage", UiLayout::Center({640, 110}, {0, 250}), Color::Hex(0x1B2233F8));
  Label(ui, notice.entity(), "Text", UiLayout::Stretch(16, 6, 16, 6),
        "Complete four levels to unlock Free Roam", 30, kCream);
  notice.entity().SetActive(false);
  menu.UnlockFreeMImage = &notice.entity();
  // This guide goes into the list ahead of the level 1 guide added below, and MenuScene copies the
  // list in that order.
  out.tutorialImages.push_back(&AddGuide(
      ui, cards, "GuideLevels", UiLayout::At(UiAnchor::Top, {-210, 250}, {260, 130}), "START HERE!"));
  mode.SetActive(false);

  // The level select: twenty tiles with their stars and locks.
  engine::Image& select =
      ui.AddPanel(out.canvas->entity(), "LevelSelectionPanel", UiLayout::Stretch(), kDim, "");
  out.levelSelectionPanel = &select.entity();
  menu.LevelSelectionPanel = &select.entity();
  engine::Image& card = AddCard(ui, select.entity(), "Card", UiLayout::Center({930, 560}, {0, 6}));
  engine::Image& banner =
      ui.AddPanel(card.entity(), "TitleBanner", UiLayout::At(UiAnchor::Top, {0, -30}, {420, 66}), kOrange);
  banner.SetRaycastTarget(false);
  Label(ui, banner.entity(), "Title", UiLayout::Stretch(), "SELECT LEVEL", 36, Color::White());
  engine::Button& close =
      ui.AddIconButton(card.entity(), "LevelSelectionBack",
                       UiLayout::Inset(UiAnchor::TopRight, -20, -20, {76, 76}), "ability_close");
  Entity& grid = ui.AddNode(card.entity(), "Grid", UiLayout::Center({850, 480}, {0, 16}));
  const int columns = 5;
  for (int k = 0; k < levelCount; ++k) {
    // The remainder gives the column and the quotient the row: k = 7, which is level 8, falls in
    // column 2 of row 1 and sits at {350, 124}. With 150-unit tiles the fifth column ends at 840
    // of the grid's 850, matching the 10 units left free on the other side.
    const Vec2 at(static_cast<float>(k % columns) * 170.0f + 10.0f, static_cast<float>(k / columns) * 124.0f);
    BuildLevelTile(ui, grid, menu, k + 1, at);
  }
  // With no levels the loop adds no tiles, so there is nothing for this guide to point at.
  if (levelCount > 0) {
    out.tutorialImages.push_back(&AddGuide(
        ui, grid, "GuideLevel1", UiLayout::At(UiAnchor::TopLeft, {-20, 56}, {200, 130}), "PLAY LEVEL 1"));
  }

  engine::Ref<Entity> modeRef(&mode), selectRef(&select.entity());
  // Hides one panel before showing the other, as closeLevels does in reverse, so the two are not
  // active together. The menu check guards only the click sound; the panels switch even when the
  // menu handle yields null.
  auto openLevels = [m, modeRef, selectRef] {
    if (MainMenu* p = m.Get()) p->ButtonClickSound();
    refs::Show(modeRef, false);
    refs::Show(selectRef, true);
  };
  auto closeLevels = [m, modeRef, selectRef] {
    if (MainMenu* p = m.Get()) p->ButtonClickSound();
    refs::Show(selectRef, false);
    refs::Show(modeRef, true);
  };
  levels.onClick.AddListener(openLevels);
  close.onClick.AddListener(closeLevels);
  select.entity().SetActive(false);
}

}  // namespace scenes::menu
