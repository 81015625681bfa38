#include "scenes/level/TutorialWorld.h"

#include <functional>
#include <string>
#include <utility>

#include "game/animals/Brask_Health.h"
#include "game/animals/EnemyAI.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/ActionButtonKeys.h"
#include "game/hud/FirstHuntGoat.h"
#include "game/hud/GameTutorial.h"
#include "game/hud/GameUIManager.h"
#include "game/hud/HintWhileActive.h"
#include "game/hud/KeyLabels.h"
#include "game/hud/KeyboardHint.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/lion/LionHeldUnderPanels.h"
#include "game/sense/SenseLesson.h"
#include "game/state/SceneRefs.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPulse.h"
#include "scenes/level/HudStyle.h"
#include "scenes/models/PropModels.h"
#include "scenes/world/SavannaWorld.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Entity;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vec2;
using engine::Vec3;

// Where the steps happen, on the plain south of the cave (the lion starts at (0, 36)
// looking south, the goat grazes at (4, 16), the cave's mouth is at (0, 60)).
constexpr Vec2 kFirstCheckpoint{0.0f, 27.0f};
constexpr Vec2 kSecondCheckpoint{-6.0f, 22.0f};
constexpr Vec2 kThirdCheckpoint{-10.0f, 18.0f};
constexpr Vec2 kAirCheckpoint{-12.0f, 32.0f};
constexpr Vec2 kAirCheckpoint2{-16.0f, 40.0f};
constexpr Vec2 kAirCheckpoint3{-10.0f, 46.0f};
// Just before the cave's own home volume, so the tutorial's finish is met first.
constexpr Vec2 kHomePoint{0.0f, 50.0f};
// The air checkpoints are columns over the ground, from well above a jump to above
// the flight height, so only a flying lion meets them.
constexpr float kAirFloor = 6.0f;
constexpr float kAirTop = 40.0f;
constexpr float kFlightHeight = 16.0f;
// The first hunt is meant to be won: the goat grazes where it stands, bolts only a few
// metres at a trot the lion outruns, and freezes once the lion is close.
constexpr int kGoatGrazeRange = 0;
constexpr int kGoatFleeRange = 3;
constexpr float kGoatRunSpeed = 2.0f;
constexpr float kGoatFreezeRange = 7.0f;
constexpr float kGoatFreezeSeconds = 12.0f;

Entity& Checkpoint(engine::Scene& scene, Entity& parent, const SavannaWorld& world, const char* name,
                   const char* tag, Vec2 at, bool inAir, Color beacon) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.SetTag(tag);
  e.transform().SetPosition(world.Ground(at.x, at.y));
  Entity& model = scene.CreateEntity("Marker", &e);
  if (inAir) {
    // An air checkpoint stands where it is flown through, at flight height; its column
    // reaches from well above a jump to above the flight height.
    e.transform().SetPosition(world.Ground(at.x, at.y) + Vec3(0.0f, kFlightHeight, 0.0f));
    e.AddComponent<engine::TriggerVolume>(Vec3(10.0f, kAirTop - kAirFloor, 10.0f),
                                          Vec3(0.0f, (kAirTop + kAirFloor) * 0.5f - kFlightHeight, 0.0f));
    models::BuildCheckpointModel(model, {beacon.r, beacon.g, beacon.b}, 4.0f);
  } else {
    e.AddComponent<engine::TriggerVolume>(Vec3(5.0f, 4.0f, 5.0f), Vec3(0.0f, 2.0f, 0.0f));
    models::BuildCheckpointModel(model, {beacon.r, beacon.g, beacon.b}, 2.2f);
  }
  auto& marker = e.AddComponent<engine::MinimapMarker>(engine::MarkerKind::Checkpoint);
  marker.SetPinToEdge(true);
  e.SetActive(false);
  return e;
}

engine::Text& Label(UiBuilder& ui, Entity& parent, std::string name, const UiLayout& layout,
                    std::string_view text, float size, Color color = hud::kCream, bool bold = true) {
  engine::Text& t =
      ui.AddText(parent, std::move(name), layout, text, size, engine::TextAlign::MiddleCenter, color);
  t.SetBold(bold);
  t.SetShadow(true);
  t.SetRaycastTarget(false);
  return t;
}

// A dimmed overlay named `name` with a gold-rimmed card; returns the card.
Entity& Modal(UiBuilder& ui, Entity& canvas, const char* name, Vec2 size, const char* title,
              Entity*& overlay) {
  engine::Image& dim = ui.AddPanel(canvas, name, UiLayout::Stretch(), hud::kDim, "");
  ui.AddPanel(dim.entity(), "CardEdge", UiLayout::Center(size + Vec2(8.0f)), hud::kCardEdge)
      .SetRaycastTarget(false);
  engine::Image& card = ui.AddPanel(dim.entity(), "Card", UiLayout::Center(size), hud::kCard);
  engine::Image& banner = ui.AddPanel(card.entity(), "TitleBanner",
                                      UiLayout::At(UiAnchor::Top, {0, -30}, {400, 64}), hud::kOrange);
  banner.SetRaycastTarget(false);
  Label(ui, banner.entity(), "Title", UiLayout::Stretch(), title, 34, Color::White());
  dim.entity().SetActive(false);
  overlay = &dim.entity();
  return card.entity();
}

engine::Button& Wide(UiBuilder& ui, Entity& parent, const char* name, const char* label,
                     const UiLayout& layout, Color color, std::function<void()> onClick) {
  engine::Button& b = ui.AddButton(parent, name, layout, label, std::move(onClick), color, 34);
  return b;
}

// A round action button with its pulsing highlight ring (the ring is a sibling drawn
// behind it); both start hidden.
engine::Button& Action(UiBuilder& ui, Entity& group, const char* name, const char* ringName,
                       const char* sprite, Vec2 centreFromBottomRight, float size, Entity*& ring) {
  const UiLayout ringAt =
      UiLayout::At(UiAnchor::BottomRight, -centreFromBottomRight + Vec2(size * 0.78f), Vec2(size * 1.56f));
  engine::Image& r = ui.AddImage(group, ringName, ringAt, "ring", hud::kGold);
  r.SetRaycastTarget(false);
  r.entity().AddComponent<engine::UiPulse>(0.8f, 0.25f);
  r.entity().SetActive(false);
  ring = &r.entity();
  const UiLayout at =
      UiLayout::At(UiAnchor::BottomRight, -centreFromBottomRight + Vec2(size * 0.5f), Vec2(size));
  engine::Button& b = ui.AddIconButton(group, name, at, sprite);
  b.entity().SetActive(false);
  return b;
}

template <class T>
std::function<void()> Call(engine::Ref<T> target, void (T::*op)()) {
  return [target, op] {
    if (T* t = target.Get()) (t->*op)();
  };
}

std::function<void()> OnUi(void (GameUIManager::*op)()) {
  return [op] {
    if (GameUIManager* ui = GameUIManager::Instance.Get()) (ui->*op)();
  };
}

void BuildTutorialUi(engine::Scene& scene, Entity& world, GameTutorial& tutorial) {
  UiBuilder ui(scene);
  // Over the heads-up display, under the pause panel and the loading screen.
  engine::Canvas& canvas = ui.AddCanvas("TutorialCanvas", 15, &world);
  Entity& root = canvas.entity();
  const engine::Ref<GameTutorial> t(&tutorial);

  // The joystick the tutorial hands over, and the hand that points at it.
  engine::VirtualJoystick& stick = ui.AddJoystick(root, "Joystick");
  stick.entity().SetActive(false);
  tutorial.Joystick = &stick.entity();
  Entity& hand =
      ui.AddNode(root, "JoyStickHandImage", UiLayout::Inset(UiAnchor::BottomLeft, 150, 60, {240, 200}));
  ui.AddImage(hand, "Hand", UiLayout::At(UiAnchor::Top, {0, 60}, {100, 100}), "hand").SetRaycastTarget(false);
  engine::Image& tip =
      ui.AddPanel(hand, "Tip", UiLayout::At(UiAnchor::Top, {0, 0}, {240, 50}), Color::Hex(0xFFF4DEF2));
  tip.SetRaycastTarget(false);
  Label(ui, tip.entity(), "Text", UiLayout::Stretch(6, 2, 6, 2), "DRAG TO WALK", 24, Color::Hex(0x2B1B10FF))
      .SetShadow(false);
  hand.AddComponent<engine::UiPulse>(1.0f, 0.4f);
  hand.SetActive(false);
  tutorial.JoyStickHandImage = &hand;

  // The hint towards the active checkpoint.
  engine::Image& hint =
      ui.AddPanel(root, "GoToCheckPoint", UiLayout::At(UiAnchor::Top, {0, 120}, {560, 70}), hud::kPill);
  hint.SetRaycastTarget(false);
  ui.AddImage(hint.entity(), "Arrow", UiLayout::Inset(UiAnchor::Left, 14, 0, {46, 46}), "map_arrow",
              hud::kGold)
      .SetRaycastTarget(false);
  Label(ui, hint.entity(), "Text", UiLayout::Stretch(70, 4, 16, 4), "Follow the light to the checkpoint", 28);
  hint.entity().SetActive(false);
  tutorial.GoToCheckPoint = &hint.entity();

  // The walk home, the last step, has no light to follow from afar: it gets words of its
  // own while the cave's volume waits for the lion.
  engine::Image& homeHint =
      ui.AddPanel(root, "GoHomeHint", UiLayout::At(UiAnchor::Top, {0, 120}, {560, 70}), hud::kPill);
  homeHint.SetRaycastTarget(false);
  ui.AddImage(homeHint.entity(), "Icon", UiLayout::Inset(UiAnchor::Left, 14, 0, {46, 46}), "home",
              hud::kGreen)
      .SetRaycastTarget(false);
  Label(ui, homeHint.entity(), "Text", UiLayout::Stretch(70, 4, 16, 4), "Walk home to the cave", 28);
  homeHint.entity().SetActive(false);
  auto& showHome = root.AddComponent<HintWhileActive>();
  showHome.watched = tutorial.HomeTrigger.Get();
  showHome.hint = &homeHint.entity();

  // The tutorial's own action buttons, laid out like the heads-up display's.
  Entity& group = ui.AddNode(root, "TutorialAttckButtons", UiLayout::Stretch());
  tutorial.TutorialAttckButtons = &group;
  Entity* ring = nullptr;
  engine::Button& claw = Action(ui, group, "ClawAttackButton", "ClawButonCircleImage", "ability_claw",
                                {150, 150}, hud::kMainAction, ring);
  tutorial.ClawAttackButton = &claw.entity();
  tutorial.ClawButonCircleImage = ring;
  engine::Button& fire =
      Action(ui, group, "FireButton", "FireButtonCircle", "ability_fire", {330, 110}, hud::kAction, ring);
  tutorial.FireButton = &fire.entity();
  tutorial.FireButtonCircle = ring;
  engine::Button& jump = Action(ui, group, "JumpButton", "JumpButtonCircleImage", "ability_jump", {140, 330},
                                hud::kAction, ring);
  tutorial.JumpButton = &jump.entity();
  tutorial.JumpButtonCircleImage = ring;
  engine::Button& fly =
      Action(ui, group, "FlyButton", "FlyButtonCircle", "ability_fly", {310, 290}, hud::kAction, ring);
  tutorial.FlyButton = &fly.entity();
  tutorial.FlyButtonCircle = ring;
  Entity* noRing = nullptr;
  engine::Button& eat =
      Action(ui, group, "EatButton", "EatButtonRing", "ability_eat", {480, 176}, hud::kAction, noRing);
  tutorial.EatButton = &eat.entity();
  // The sense view's button comes out with the goat (SenseLesson); it is held, not
  // clicked, and sits where the display has it: on the joystick's side, up top.
  const Vec2 senseCentre{24.0f + hud::kAction * 0.78f, 292.0f + hud::kAction * 0.5f};
  engine::Image& senseRing = ui.AddImage(
      group, "SenseButtonCircle",
      UiLayout::At(UiAnchor::TopLeft, senseCentre - Vec2(hud::kAction * 0.78f), Vec2(hud::kAction * 1.56f)),
      "ring", hud::kGold);
  senseRing.SetRaycastTarget(false);
  senseRing.entity().AddComponent<engine::UiPulse>(0.8f, 0.25f);
  senseRing.entity().SetActive(false);
  engine::Button& sense = ui.AddIconButton(
      group, "SenseButton",
      UiLayout::At(UiAnchor::TopLeft, senseCentre - Vec2(hud::kAction * 0.5f), Vec2(hud::kAction)),
      "ability_sense");
  sense.entity().SetActive(false);

  // The hint that asks for it, below where the checkpoint hint and the coin message show.
  engine::Image& senseHint =
      ui.AddPanel(root, "SenseHint", UiLayout::At(UiAnchor::Top, {0, 196}, {700, 70}), hud::kPill);
  senseHint.SetRaycastTarget(false);
  ui.AddImage(senseHint.entity(), "Eye", UiLayout::Inset(UiAnchor::Left, 12, 0, {50, 50}), "ability_sense")
      .SetRaycastTarget(false);
  engine::Text& senseText = Label(ui, senseHint.entity(), "Text", UiLayout::Stretch(72, 4, 16, 4),
                                  "Hold the eye button to find the goat", 28);
  senseText.SetFit(true);
  senseHint.entity().SetActive(false);

  // Each drives the lion as its counterpart on the heads-up display does, then tells
  // the tutorial.
  claw.onClick.AddListener(OnUi(&GameUIManager::ClawAttack));
  claw.onClick.AddListener(Call(t, &GameTutorial::OnClawAttackButtonPress));
  fire.onClick.AddListener(OnUi(&GameUIManager::FireAttack));
  eat.onClick.AddListener(OnUi(&GameUIManager::EatButton));
  eat.onClick.AddListener(Call(t, &GameTutorial::EatButtonFun));
  jump.onClick.AddListener(OnUi(&GameUIManager::Jump));
  jump.onClick.AddListener(Call(t, &GameTutorial::OnJumpButtonPress));
  fly.onClick.AddListener(OnUi(&GameUIManager::FlyButtonFun));
  fly.onClick.AddListener(Call(t, &GameTutorial::ONFlyButtonClick));

  // The keys press these as they press the display's own buttons, and show on them.
  auto& keys = root.AddComponent<ActionButtonKeys>();
  auto& caps = root.AddComponent<KeyLabels>();
  caps.capColor = hud::kPill;
  caps.textColor = hud::kCream;
  const std::pair<engine::Button*, const char*> actions[] = {
      {&claw, "Claw"}, {&claw, "Fire1"}, {&fire, "Breath"}, {&fire, "Fire2"},
      {&jump, "Jump"}, {&fly, "Fly"},    {&eat, "Eat"}};
  for (const auto& [button, action] : actions) keys.entries.push_back({action, button});
  for (const auto& [button, action] :
       {std::pair{&claw, "Claw"}, std::pair{&fire, "Breath"}, std::pair{&jump, "Jump"},
        std::pair{&fly, "Fly"}, std::pair{&eat, "Eat"}, std::pair{&sense, "Sense"}}) {
    caps.Add(ui, button->entity(), action);
  }

  // The message panel: OK on the first showing, Next (over it) on the second.
  Entity* overlay = nullptr;
  Entity& card = Modal(ui, root, "ObjectivePanel", {700, 400}, "TUTORIAL", overlay);
  tutorial.ObjectivePanel = overlay;
  engine::Text& text =
      Label(ui, card, "ObjectiveText", UiLayout::Center({620, 180}, {0, -20}), "", 34, hud::kCream, false);
  text.SetFit(true);
  tutorial.ObjectiveText = &text;
  engine::Button& ok =
      Wide(ui, card, "ObjectivePanelOkButton", "OK", UiLayout::At(UiAnchor::Bottom, {0, -26}, {240, 84}),
           hud::kGreen, Call(t, &GameTutorial::ObjectivePanelOkButton));
  engine::Button& next =
      Wide(ui, card, "ObjectivePanelNextButton", "NEXT", UiLayout::At(UiAnchor::Bottom, {0, -26}, {240, 84}),
           hud::kOrange, Call(t, &GameTutorial::NextButtonFunctionOnObjectivePanel));
  next.entity().SetActive(false);
  tutorial.ObjectivePanelNextButton = &next.entity();

  // The joystick introduction.
  Entity& joy = Modal(ui, root, "JoystickIntroImage", {720, 420}, "MOVE", overlay);
  tutorial.JoystickIntroImage = overlay;
  Entity& pic = ui.AddNode(joy, "Picture", UiLayout::Inset(UiAnchor::Left, 50, -10, {200, 200}));
  ui.AddImage(pic, "Base", UiLayout::Stretch(), "joystick_base", Color::Hex(0xFFFFFFB0))
      .SetRaycastTarget(false);
  ui.AddImage(pic, "Knob", UiLayout::Center({90, 90}, {30, -30}), "joystick_knob").SetRaycastTarget(false);
  ui.AddImage(pic, "Hand", UiLayout::Center({90, 90}, {50, 40}), "hand").SetRaycastTarget(false);
  Label(ui, joy, "Text", UiLayout::Inset(UiAnchor::Right, 40, -20, {380, 220}),
        "Drag the stick at the bottom left to walk. Push it all the way to run.", 30, hud::kCream, false);
  Entity& keysHint = Label(ui, joy, "KeysHint", UiLayout::Inset(UiAnchor::Right, 40, 70, {380, 60}),
                           "Keys: W walk, Shift+W run, A/D turn", 24, hud::kGold, false)
                         .entity();
  keysHint.SetActive(false);
  joy.AddComponent<KeyboardHint>().hint = &keysHint;
  engine::Button& joyOk =
      Wide(ui, joy, "JoystickIntroOkButton", "OK", UiLayout::At(UiAnchor::Bottom, {0, -26}, {240, 84}),
           hud::kGreen, Call(t, &GameTutorial::JoystickIntroOkButton));

  // The attack introduction.
  Entity& attack = Modal(ui, root, "AttackButtonIntroImage", {720, 420}, "HUNT", overlay);
  tutorial.AttackButtonIntroImage = overlay;
  ui.AddImage(attack, "Claw", UiLayout::Inset(UiAnchor::Left, 60, -60, {130, 130}), "ability_claw")
      .SetRaycastTarget(false);
  ui.AddImage(attack, "Fire", UiLayout::Inset(UiAnchor::Left, 110, 60, {100, 100}), "ability_fire")
      .SetRaycastTarget(false);
  Label(ui, attack, "Text", UiLayout::Inset(UiAnchor::Right, 40, -20, {400, 220}),
        "Walk up to the goat. Strike it three times with your claws, then breathe fire!", 30, hud::kCream,
        false);
  engine::Button& attackOk =
      Wide(ui, attack, "AttakIntroImageOkButton", "OK", UiLayout::At(UiAnchor::Bottom, {0, -26}, {240, 84}),
           hud::kGreen, Call(t, &GameTutorial::AttakIntroImageOkButton));

  // The completion panel: home to the menu or on to level 2.
  Entity& done = Modal(ui, root, "TutorialCompletePanel", {720, 460}, "WELL DONE!", overlay);
  tutorial.TutorialCompletePanel = overlay;
  for (int k = 0; k < 3; ++k) {
    ui.AddImage(done, "Star",
                UiLayout::At(UiAnchor::Top, {static_cast<float>(k - 1) * 110.0f, k == 1 ? 48.0f : 64.0f},
                             {k == 1 ? 110.0f : 90.0f, k == 1 ? 110.0f : 90.0f}),
                "star_full", hud::kGold)
        .SetRaycastTarget(false);
  }
  // Enter answers the panel that shows; while one shows only its own button answers.
  for (engine::Button* b : {&next, &ok, &joyOk, &attackOk}) keys.entries.push_back({"Submit", b});
  for (Entity* panel : {tutorial.ObjectivePanel.Get(), tutorial.JoystickIntroImage.Get(),
                        tutorial.AttackButtonIntroImage.Get()}) {
    keys.panels.emplace_back(panel);
  }
  auto& hold = world.AddComponent<LionHeldUnderPanels>();
  for (Entity* panel : {tutorial.ObjectivePanel.Get(), tutorial.JoystickIntroImage.Get(),
                        tutorial.AttackButtonIntroImage.Get(), overlay}) {
    hold.panels.emplace_back(panel);
  }
  auto& lesson = world.AddComponent<SenseLesson>();
  lesson.Goat = tutorial.Goat;
  lesson.SenseButton = &sense.entity();
  lesson.SenseButtonCircle = &senseRing.entity();
  lesson.SenseHint = &senseHint.entity();
  lesson.SenseHintText = &senseText;
  lesson.TutorialCompletePanel = overlay;
  Label(ui, done, "Text", UiLayout::Center({640, 90}, {0, 30}),
        "Tutorial complete! You are ready to rule the savanna.", 30, hud::kCream, false);
  engine::Button& home =
      ui.AddIconButton(done, "HomeButton", UiLayout::At(UiAnchor::Bottom, {-120, -40}, {110, 110}),
                       "ability_home", OnUi(&GameUIManager::HomeButton));
  (void)home;
  engine::Button& onward =
      ui.AddIconButton(done, "NextButton", UiLayout::At(UiAnchor::Bottom, {120, -40}, {110, 110}),
                       "ability_next", OnUi(&GameUIManager::NextButton));
  (void)onward;
}

}  // namespace

bool BuildingTutorialLevel() {
  return engine::PrefStore::GetInt("ModeToPlay") == 0 && MainMenu::levelNumber == 1;
}

void BuildTutorialWorld(engine::Scene& scene, const SavannaWorld& world, const TutorialWorldParts& parts) {
  GameTutorial* tutorial = parts.tutorial;
  if (!tutorial || !parts.world) return;
  Entity& level = *parts.world;
  tutorial->ObjectiveTextString =
      "Welcome to the savanna, young lion! Learn to move, hunt and fly, then find your way home to the cave.";

  // The tutorial alone finishes level 1: the level's own checker still counts the goat
  // but never completes the level behind the tutorial's back (the cave's home volume
  // would otherwise end it with the ordinary completion panel).
  if (parts.checker) parts.checker->SetEnabled(false);

  const Color gold = hud::kGold, sky = Color::Hex(0x3FA9E0FF), home = hud::kGreen;
  tutorial->Trigger1st =
      &Checkpoint(scene, level, world, "Trigger1st", "TutorialTriggerOne", kFirstCheckpoint, false, gold);
  tutorial->Trigger2nd =
      &Checkpoint(scene, level, world, "Trigger2nd", "TutorialTriggerTwo", kSecondCheckpoint, false, gold);
  tutorial->Trigger3rd =
      &Checkpoint(scene, level, world, "Trigger3rd", "TutorialTriggerThree", kThirdCheckpoint, false, gold);
  tutorial->FlyTrigger1 =
      &Checkpoint(scene, level, world, "FlyTrigger1", "FlyTrigger1", kAirCheckpoint, true, sky);
  tutorial->FlyTrigger2 =
      &Checkpoint(scene, level, world, "FlyTrigger2", "FlyTrigger2", kAirCheckpoint2, true, sky);
  tutorial->FlyTrigger3 =
      &Checkpoint(scene, level, world, "FlyTrigger3", "FlyTrigger3", kAirCheckpoint3, true, sky);
  tutorial->HomeTrigger =
      &Checkpoint(scene, level, world, "HomeTrigger", "TutorialFinish", kHomePoint, false, home);

  // The goat waits out of sight until the hunt begins; its death is the tutorial's cue.
  if (Entity* goat = parts.goat) {
    tutorial->Goat = goat;
    if (auto* ai = goat->GetComponent<EnemyAI>()) {
      ai->WanderRange = kGoatGrazeRange;
      ai->FleeRange = kGoatFleeRange;
      ai->EnemyRunSpeed = kGoatRunSpeed;
      ai->AttackRange = kGoatFreezeRange;
      ai->FreezeSeconds = kGoatFreezeSeconds;
    }
    goat->AddComponent<FirstHuntGoat>();
    // The same light as a checkpoint shows where the prey is until it falls.
    Entity& beacon = scene.CreateEntity("Marker", goat);
    models::BuildCheckpointModel(beacon, {gold.r, gold.g, gold.b}, 1.3f);
    if (auto* health = goat->GetComponent<Brask_Health>()) {
      const engine::Ref<GameTutorial> t(tutorial);
      const engine::Ref<Entity> light(&beacon);
      health->OnDeath.AddListener([t, light](Brask_Health&) {
        refs::Show(light, false);
        if (GameTutorial* g = t.Get()) g->OnGoatDeth();
      });
    }
    goat->SetActive(false);
  }

  if (BuildingTutorialLevel()) BuildTutorialUi(scene, level, *tutorial);
}

}  // namespace scenes
