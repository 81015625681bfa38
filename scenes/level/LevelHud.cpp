#include "scenes/level/LevelHud.h"

#include <string>
#include <utility>

#include "game/hud/KeyLabels.h"
#include "game/input/ControlSettings.h"
#include "platform/core/Scene.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/EdgeArrow.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/common/SaveNoticeBanner.h"
#include "scenes/level/HudStyle.h"
#include "scenes/level/TutorialWorld.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Entity;
using engine::TextAlign;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vec2;

// Lowest and highest flight the altitude slider offers, as world heights; the savanna's
// rim hills top out near 30 m.
constexpr float kFlightFloor = 6.0f;
constexpr float kFlightCeiling = 60.0f;
constexpr float kFlightStart = 16.0f;

// The player's choice of where the action buttons sit and how big they are: the
// bottom-right corner, or the bottom-left one for a left-handed layout, every
// distance and size multiplied by `scale`.
struct ActionCorner {
  float scale = 1.0f;
  bool left = false;
  UiAnchor anchor() const { return left ? UiAnchor::BottomLeft : UiAnchor::BottomRight; }
  UiLayout Inset(float marginX, float marginY, Vec2 size) const {
    return UiLayout::Inset(anchor(), marginX * scale, marginY * scale, size * scale);
  }
};

// A widget of `size` whose centre lies `fromSide`, `fromBottom` canvas units from the
// action corner of its parent.
UiLayout FromCorner(const ActionCorner& c, float fromSide, float fromBottom, float size) {
  return c.Inset(fromSide - size * 0.5f, fromBottom - size * 0.5f, {size, size});
}

engine::Text& Label(UiBuilder& ui, Entity& parent, std::string name, const UiLayout& layout, const char* text,
                    float size, Color color = hud::kCream, TextAlign align = TextAlign::MiddleCenter) {
  engine::Text& t = ui.AddText(parent, std::move(name), layout, text, size, align, color);
  t.SetShadow(true);
  t.SetBold(true);
  t.SetRaycastTarget(false);
  return t;
}

// A round action button with, when `ring` is named, its cool-down ring: a sibling drawn
// over it (so the greyed-out tint of the waiting button does not dim the ring), hidden
// until the cool-down shows it.
ActionButton AddAction(UiBuilder& ui, Entity& group, const ActionCorner& c, const char* name,
                       const char* icon, const char* ring, float fromRight, float fromBottom, float size) {
  ActionButton a;
  a.button = &ui.AddIconButton(group, name, FromCorner(c, fromRight, fromBottom, size), icon);
  a.button->SetColors(Color::White(), Color::Hex(0xD0D0D0FF), Color::Hex(0x8A8A8AB0));
  if (ring) {
    a.fill = &ui.AddFillImage(group, ring, FromCorner(c, fromRight, fromBottom, size + 14.0f), "ring",
                              hud::kCoolDownRing, engine::FillMethod::Radial360, engine::FillOrigin::Top);
    a.fill->SetFillAmount(0.0f);
    a.fill->entity().SetActive(false);
  }
  return a;
}

// A green disc with a tick on the right end of a task button.
Entity* AddCheckMark(UiBuilder& ui, Entity& button, const char* name) {
  engine::Image& disc =
      ui.AddImage(button, name, UiLayout::Inset(UiAnchor::Right, 10, 0, {48, 48}), "circle", hud::kGreen);
  disc.SetRaycastTarget(false);
  Label(ui, disc.entity(), "Tick", UiLayout::Stretch(), "\u2714", 30, Color::White());
  disc.entity().SetActive(false);
  return &disc.entity();
}

engine::Button* AddTaskButton(UiBuilder& ui, Entity& group, const char* name, const char* label, float top,
                              Entity*& checkMark, const char* checkName, engine::Text*& caption) {
  engine::Button& b =
      ui.AddButton(group, name, UiLayout::Inset(UiAnchor::TopLeft, 0, top, {272, 68}), "", {}, hud::kCard);
  b.SetColors(Color::White(), Color::Hex(0xC8C8C8FF), Color::Hex(0x8A8A8AB0));
  // The task's name on top, and under it the task itself in short, shrunk to fit.
  Label(ui, b.entity(), "Text", UiLayout::Stretch(20, 4, 64, 38), label, 20, hud::kGold,
        TextAlign::MiddleLeft);
  caption = &Label(ui, b.entity(), "Caption", UiLayout::Stretch(20, 28, 64, 6), "", 24, hud::kCream,
                   TextAlign::MiddleLeft);
  caption->SetFit(true);
  checkMark = AddCheckMark(ui, b.entity(), checkName);
  return &b;
}

// A rounded message with an optional icon on its left, hidden until the game shows it.
engine::Text* AddMessage(UiBuilder& ui, Entity& canvas, const char* name, const char* textName, float y,
                         const char* icon, Color color, Entity*& container) {
  engine::Image& back = ui.AddPanel(canvas, name, UiLayout::Center({340, 72}, {0, y}), hud::kPill);
  back.SetRaycastTarget(false);
  float left = 20;
  if (icon) {
    ui.AddImage(back.entity(), "Icon", UiLayout::Inset(UiAnchor::Left, 16, 0, {48, 48}), icon)
        .SetRaycastTarget(false);
    left = 72;
  }
  engine::Text& t = Label(ui, back.entity(), textName, UiLayout::Stretch(left, 4, 20, 4), "", 40, color);
  back.entity().SetActive(false);
  container = &back.entity();
  return &t;
}

void BuildTopLeft(UiBuilder& ui, Entity& canvas, LevelHud& h) {
  h.pauseButton = &ui.AddIconButton(canvas, "PauseButton",
                                    UiLayout::Inset(UiAnchor::TopLeft, 24, 20, {hud::kCorner, hud::kCorner}),
                                    "ability_pause");
  engine::Image& clock =
      ui.AddPanel(canvas, "Clock", UiLayout::Inset(UiAnchor::TopLeft, 126, 32, {184, 64}), hud::kPill);
  clock.SetRaycastTarget(false);
  h.timerText = &Label(ui, clock.entity(), "TimerText", UiLayout::Stretch(), "00 : 00", 38, hud::kGold);
  h.clock = &clock.entity();

  h.taskButtons =
      &ui.AddGroup(canvas, "TaskButtons", UiLayout::Inset(UiAnchor::TopLeft, 24, 128, {272, 152})).entity();
  h.taskButton1 = AddTaskButton(ui, *h.taskButtons, "OnTask1ButtonClick", "TASK 1", 0, h.task1CheckMark,
                                "Task1CheckMark", h.task1Caption);
  h.taskButton2 = AddTaskButton(ui, *h.taskButtons, "TaskButton2", "TASK 2", 84, h.task2CheckMark,
                                "Task2CheckMark", h.task2Caption);
  h.taskButton2->entity().SetActive(false);
}

void BuildTopRight(UiBuilder& ui, Entity& canvas, LevelHud& h) {
  h.miniMap = &engine::Minimap::Add(ui, canvas, UiLayout::Inset(UiAnchor::TopRight, 24, 20, {212, 212}));
  h.miniMap->entity().SetName("MiniMap");
  h.miniMap->SetWorldRadius(70.0f);
  h.targetArrow = &ui.AddNode(canvas, "TargetArrow", UiLayout::Stretch()).AddComponent<engine::EdgeArrow>();
  h.fpsText = &Label(ui, canvas, "FPS", UiLayout::Inset(UiAnchor::TopRight, 24, 238, {212, 26}), "", 18,
                     hud::kCream, TextAlign::MiddleRight);
  h.fpsText->SetBold(false);
}

void BuildMessages(UiBuilder& ui, Entity& canvas, LevelHud& h) {
  engine::Image& detail =
      ui.AddPanel(canvas, "TaskDetailPanel", UiLayout::At(UiAnchor::Top, {0, 84}, {660, 88}), hud::kCard);
  detail.SetRaycastTarget(false);
  h.taskdetailsText = &Label(ui, detail.entity(), "TaskdetailsText", UiLayout::Stretch(24, 6, 24, 6), "", 30);
  h.taskdetailsText->SetBold(false);
  h.taskdetailsText->SetFit(true);
  detail.entity().SetActive(false);
  h.taskDetailPanel = &detail.entity();

  h.killText = AddMessage(ui, canvas, "killTextContainer", "KillText", -150, "ability_claw", hud::kGold,
                          h.killTextContainer);
  h.healthIncreaseText = AddMessage(ui, canvas, "HealthTextContainer", "HealthIncreaseText", -68, "heart",
                                    hud::kHealthGreen, h.healthTextContainer);
  // Above the others, clear of the lion in the middle of the screen.
  h.cointext =
      AddMessage(ui, canvas, "Cointextcontainer", "cointext", -232, "coin", hud::kGold, h.cointextcontainer);
}

void BuildActions(UiBuilder& ui, Entity& canvas, LevelHud& h, const ActionCorner& c) {
  // The whole screen, so a control may sit in another corner; the action buttons sit
  // on an arc round the main attack so a thumb resting on it reaches the others with
  // a short slide.
  h.abilityButtons = &ui.AddGroup(canvas, "AbilityButtons", UiLayout::Stretch()).entity();
  Entity& abilities = *h.abilityButtons;
  h.attackButtons = &ui.AddGroup(abilities, "AttackButtons", UiLayout::Stretch()).entity();
  Entity& attacks = *h.attackButtons;

  // Centres measured from the screen's bottom-right corner. The arc keeps every button
  // 30 units or more from its neighbours and clear of the banner along the bottom edge.
  // In level 1 the tutorial brings its own jump, fire, fly and eat buttons under these
  // names; the display's stay hidden there and take other names.
  const bool tutorial = BuildingTutorialLevel();
  h.attack =
      AddAction(ui, attacks, c, "AttackButton", "ability_claw", "AttackFillImg", 128, 118, hud::kMainAction);
  h.jump = AddAction(ui, attacks, c, tutorial ? "HudJumpButton" : "JumpButton", "ability_jump", "JumpFillImg",
                     316, 186, hud::kAction);
  h.fire = AddAction(ui, attacks, c, tutorial ? "HudFireButton" : "FireButton", "ability_fire", "FireFillImg",
                     222, 300, hud::kAction);
  h.fly = AddAction(ui, abilities, c, tutorial ? "HudFlyButton" : "FlyButton", "ability_fly", "FlyFillImg",
                    86, 318, hud::kAction);
  h.eat = AddAction(ui, abilities, c, tutorial ? "HudEatButton" : "EatButton", "ability_eat", nullptr, 478,
                    176, hud::kAction);
  h.drink = AddAction(ui, abilities, c, "DrinkButton", "ability_drink", nullptr, 430, 324, hud::kAction);
  // The sense view is held while the other thumb turns to look round: on the
  // joystick's side, under the task buttons (under the mini-map when left-handed), a
  // little smaller than the actions so the largest size stays clear of the resting stick.
  constexpr float kSense = 100.0f;
  const UiAnchor top = c.left ? UiAnchor::TopRight : UiAnchor::TopLeft;
  h.sense.button = &ui.AddIconButton(abilities, tutorial ? "HudSenseButton" : "SenseButton",
                                     UiLayout::Inset(top, 24, 288, Vec2(kSense * c.scale)), "ability_sense");
  h.sense.button->SetColors(Color::White(), Color::Hex(0xD0D0D0FF), Color::Hex(0x8A8A8AB0));
  h.eat.button->entity().SetActive(false);
  h.drink.button->entity().SetActive(false);

  // The altitude slider takes the place of the attack buttons, which hide in flight.
  engine::Slider& s = ui.AddSlider(abilities, "FlyingSlider", c.Inset(228, 96, {60, 300}), kFlightFloor,
                                   kFlightCeiling, kFlightStart);
  s.SetDirection(engine::SliderDirection::BottomToTop);
  s.SetColors(Color::Hex(0x121826C0), Color::Hex(0x3FA9E0FF), Color::White());
  ui.AddImage(s.entity(), "HighIcon", UiLayout::At(UiAnchor::Top, {0, -52}, {46, 46}), "ability_fly")
      .SetRaycastTarget(false);
  ui.AddImage(s.entity(), "LowIcon", UiLayout::At(UiAnchor::Bottom, {0, 52}, {46, 46}), "ability_land")
      .SetRaycastTarget(false);
  s.entity().SetActive(false);
  h.flyingSlider = &s.entity();
  h.altitude = &s;
}

}  // namespace

LevelHud BuildLevelHud(engine::Scene& scene) {
  LevelHud h;
  UiBuilder ui(scene);
  engine::Canvas& canvas = ui.AddCanvas("HUD", 10);
  h.canvas = &canvas;
  Entity& root = canvas.entity();

  ActionCorner corner;
  corner.scale = ControlSettings::ButtonSize();
  corner.left = ControlSettings::LeftHanded();
  // Under everything else: turning by dragging anywhere on the two thirds away from the
  // joystick, which takes the lower third on the left (on the right when left-handed).
  const float stickMin = corner.left ? 0.64f : 0.0f;
  const float swipeMin = corner.left ? 0.0f : 0.36f;
  h.swipeArea =
      &ui.AddSwipeArea(root, "SwipeArea", UiLayout::Region({swipeMin, 0.0f}, {swipeMin + 0.64f, 1.0f}));
  h.joyStick =
      &ui.AddJoystick(root, "JoyStick", UiLayout::Region({stickMin, 0.4f}, {stickMin + 0.36f, 1.0f}));
  h.joyStick->SetRadius(104.0f);
  h.joyStick->SetColors(Color::Hex(0xFFFFFF48), Color::Hex(0xFFF4DED8));
  h.joyStick->entity().SetActive(false);

  BuildTopLeft(ui, root, h);
  BuildTopRight(ui, root, h);
  BuildMessages(ui, root, h);
  BuildActions(ui, root, h, corner);
  h.abilityButtons->SetActive(false);
  auto& keys = root.AddComponent<KeyLabels>();
  keys.capColor = hud::kPill;
  keys.textColor = hud::kCream;
  const std::pair<engine::Button*, const char*> labelled[] = {
      {h.attack.button, "Claw"}, {h.jump.button, "Jump"}, {h.fire.button, "Breath"},
      {h.fly.button, "Fly"},     {h.eat.button, "Eat"},   {h.drink.button, "Drink"},
      {h.sense.button, "Sense"}, {h.pauseButton, "Pause"}};
  for (const auto& [button, action] : labelled) {
    if (button) keys.Add(ui, button->entity(), action);
  }
  // Low in the middle, between the joystick and the action buttons.
  AddSaveNoticeBanner(ui, root, UiLayout::At(UiAnchor::Bottom, {0, -20}, {540, 96}));

  h.panels = BuildLevelPanels(scene);
  return h;
}

}  // namespace scenes
