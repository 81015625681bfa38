/*
 * Connects a finished level interface to the managers that run it. The two Wire functions fill the
 * managers' fields from the interface, cameras and inputs, and BindLevelControls adds listeners to
 * the buttons. Targets of those listeners are held through handles instead of bare pointers.
 * Listeners are added and none is removed, so binding the same interface twice would make a press
 * act twice. No state is kept here between calls.
 */
#include "scenes/level/LevelBindings.h"

#include <functional>
#include <utility>

#include "game/ads/RewardedVideo.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/lion/LionController.h"
#include "game/state/SceneRefs.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/minimap/Minimap.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualJoystick.h"
#include "scenes/level/LevelCameras.h"
#include "scenes/level/LevelHud.h"

namespace scenes {

using engine::Entity;

namespace {

// `op` on `target` for as long as the target lives.
template <class T>
std::function<void()> Call(T& target, void (T::*op)()) {
  // The handle is looked up at the moment of the press, so a listener left on a button after its
  // target is gone does nothing instead of following a dead pointer.
  return [ref = engine::Ref<T>(&target), op] {
    if (T* t = ref.Get()) (t->*op)();
  };
}

// A null button is skipped, which lets the binding code below list controls without checking that
// the interface has them.
void OnClick(engine::Button* b, std::function<void()> f) {
  if (b) b->onClick.AddListener(std::move(f));
}

// A panel's confirm control closes its panel, then does its work.
std::function<void()> Close(Entity* panel) {
  return [ref = engine::Ref<Entity>(panel)] { refs::Show(ref, false); };
}

// For manager fields that take the button's entity instead of the button; a missing button becomes
// a null entity.
Entity* EntityOf(engine::Button* b) { return b ? &b->entity() : nullptr; }

// Shared by the three end panels. Buttons a panel lacks are null and skipped. The doubling button
// comes last because the function returns early when the panel has none, or hides it when there is
// no video to show.
void BindEndPanel(const EndPanel& p, GameUIManager& ui, RewardedVideo* video) {
  OnClick(p.home, Call(ui, &GameUIManager::HomeButton));
  OnClick(p.restart, Call(ui, &GameUIManager::RestartButton));
  OnClick(p.next, Call(ui, &GameUIManager::NextButton));
  if (!p.doubleReward) return;
  if (!video) {
    p.doubleReward->entity().SetActive(false);
    return;
  }
  OnClick(p.doubleReward, Call(ui, &GameUIManager::ButtonSound));
  // Reward 1: the level reward doubled.
  OnClick(p.doubleReward, [ref = engine::Ref<RewardedVideo>(video)] {
    // Written out because Call only fits methods without arguments; the check that the target
    // still lives is the same.
    if (RewardedVideo* v = ref.Get()) v->ShowRewardedVideo(1);
  });
}

}  // namespace

void WireGameUIManager(GameUIManager& ui, const LevelHud& hud, const std::vector<LionShowcase>& showcases) {
  const LevelPanels& p = hud.panels;
  ui.JoyStick = hud.joyStick ? &hud.joyStick->entity() : nullptr;
  ui.AbilityButtons = hud.abilityButtons;
  ui.PausePanel = p.pausePanel;
  ui.FreeModeCompletePanel = p.freeModeComplete.panel;
  ui.LevelCompletePanel = p.levelComplete.panel;
  ui.LevelFailedPanel = p.levelFailed.panel;
  // This takes the title of the free-mode panel, although LevelCompletePanel above takes the
  // level-complete panel.
  ui.LevelCompleteText = p.freeModeComplete.title;
  ui.TotalRewardText = p.levelComplete.reward;
  ui.FreeMTotalReward = p.freeModeComplete.reward;
  ui.LevelFailRewardText = p.levelFailed.reward;
  ui.StartObjectivePanel = p.startObjectivePanel;
  ui.StartObjectiveText = p.startObjectiveText;
  ui.FreeModeObjectivePanel = p.freeModeObjectivePanel;
  ui.TaskDetailPanel = hud.taskDetailPanel;
  ui.TaskButtons = hud.taskButtons;
  ui.TaskButton2 = EntityOf(hud.taskButton2);
  ui.TaskdetailsText = hud.taskdetailsText;
  ui.AttackButtons = hud.attackButtons;
  ui.FlyButton = hud.fly.button;
  ui.FlyFillImg = hud.fly.fill;
  ui.FlyingSlider = hud.flyingSlider;
  // Emptied first so that wiring again replaces the entries instead of adding to them. Both lists
  // are filled in one loop, so an index means the same lion in both, in the order of `showcases`.
  ui.AnimatedCameras.clear();
  ui.BloodEffect.clear();
  for (const LionShowcase& s : showcases) {
    ui.AnimatedCameras.emplace_back(s.animatedCamera);
    ui.BloodEffect.emplace_back(s.bloodEffect);
  }
  ui.HealthTextContainer = hud.healthTextContainer;
  ui.HealthIncreaseText = hud.healthIncreaseText;
  ui.killTextContainer = hud.killTextContainer;
  ui.KillText = hud.killText;
  ui.LoadingScreen = p.loadingScreen;
  ui.LoadingScreenPercentText = p.loadingScreenPercentText;
  ui.LoadingBarFillingImage = p.loadingBarFillingImage;
  ui.NextLevelButton = EntityOf(p.levelComplete.next);
  ui.Cointextcontainer = hud.cointextcontainer;
  ui.cointext = hud.cointext;
  ui.FlyUp = engine::Sprites::Get("ability_fly");
  ui.FlyDown = engine::Sprites::Get("ability_land");
}

void WireGameManager(GameManager& gm, const LevelHud& hud, const LevelCameras& cameras,
                     const GameManagerInputs& inputs) {
  gm.Player = inputs.lions;
  gm.Levels = inputs.levels;
  gm.FreeMode = inputs.freeMode;
  gm.AttackButton = EntityOf(hud.attack.button);
  gm.JumpButton = EntityOf(hud.jump.button);
  gm.FireButton = EntityOf(hud.fire.button);
  gm.FireFillImg = hud.fire.fill;
  gm.AttackFillImg = hud.attack.fill;
  gm.JumpFillImg = hud.jump.fill;
  gm.DrinkButton = EntityOf(hud.drink.button);
  gm.EatButton = EntityOf(hud.eat.button);
  gm.SpawnPointFreeMode = inputs.spawnPointFreeMode;
  gm.VirtucalCam = cameras.ground;
  gm.VirtualFlyCam = cameras.flight;
  gm.MiniMap = hud.miniMap;
  // The map turns with the view, so "ahead" on the map is ahead on the screen.
  if (hud.miniMap && cameras.main) {
    // The heading comes from the main camera and not from the lion, so the map follows what the
    // player sees even when the view and the lion point different ways. Without a map or a camera
    // neither setting is made.
    hud.miniMap->SetRotateWithTarget(true);
    hud.miniMap->SetHeadingFrom(&cameras.main->entity());
  }
  gm.WinParticals = inputs.winParticals;
}

void BindLevelControls(const LevelHud& hud, GameUIManager& ui, GameManager& gm, RewardedVideo* video,
                       LionController* bridge) {
  // Each attack asks the lion for its move and starts its own cool-down.
  OnClick(hud.attack.button, Call(ui, &GameUIManager::ClawAttack));
  OnClick(hud.attack.button, Call(gm, &GameManager::AttackButtonFalse));
  OnClick(hud.jump.button, Call(ui, &GameUIManager::Jump));
  OnClick(hud.jump.button, Call(gm, &GameManager::JumpButtonFalse));
  OnClick(hud.fire.button, Call(ui, &GameUIManager::FireAttack));
  OnClick(hud.fire.button, Call(gm, &GameManager::FireButtonFalse));
  // Fly, eat and drink get one listener, with no cool-down call to the game manager here.
  OnClick(hud.fly.button, Call(ui, &GameUIManager::FlyButtonFun));
  OnClick(hud.eat.button, Call(ui, &GameUIManager::EatButton));
  OnClick(hud.drink.button, Call(ui, &GameUIManager::DrinkButton));
  if (bridge) {
    // The press-and-release bridge holds its bools for as long as a finger stays down.
    if (hud.attack.button) {
      // Press and release are separate events from the click bound above, so the attack button
      // drives both paths: two listeners on click, one on press and one on release. A press
      // without its release listener would leave the bridge's bool set, so keep the two together.
      hud.attack.button->onDown.AddListener(Call(*bridge, &LionController::ClawAttack));
      hud.attack.button->onUp.AddListener(Call(*bridge, &LionController::ClawAttackExit));
    }
    if (hud.jump.button) {
      hud.jump.button->onDown.AddListener(Call(*bridge, &LionController::Jump));
      hud.jump.button->onUp.AddListener(Call(*bridge, &LionController::JumpExit));
    }
  }

  // The sound is a listener of its own, added ahead of the action.
  OnClick(hud.taskButton1, Call(ui, &GameUIManager::ButtonSound));
  OnClick(hud.taskButton1, Call(ui, &GameUIManager::OnTask1ButtonClick));
  OnClick(hud.taskButton2, Call(ui, &GameUIManager::ButtonSound));
  OnClick(hud.taskButton2, Call(ui, &GameUIManager::OnTask2ButtonClick));

  const LevelPanels& p = hud.panels;
  OnClick(hud.pauseButton, Call(ui, &GameUIManager::PauseButton));
  OnClick(p.resume, Call(ui, &GameUIManager::ResumeButton));
  OnClick(p.pauseHome, Call(ui, &GameUIManager::HomeButton));
  OnClick(p.pauseRestart, Call(ui, &GameUIManager::RestartButton));

  OnClick(p.startTimer, Call(ui, &GameUIManager::ButtonSound));
  // The start button gets three listeners in the sequence sound, close panel, start timer; the
  // free-mode button below follows the same sequence with its own last step.
  OnClick(p.startTimer, Close(p.startObjectivePanel));
  OnClick(p.startTimer, Call(gm, &GameManager::StartTimer));
  OnClick(p.freeModeStartOk, Call(ui, &GameUIManager::ButtonSound));
  OnClick(p.freeModeStartOk, Close(p.freeModeObjectivePanel));
  OnClick(p.freeModeStartOk, Call(gm, &GameManager::OnfreeModeStartOkButton));

  // All three panels receive the same `video`, so when it is null the doubling offer disappears
  // from each of them.
  BindEndPanel(p.levelComplete, ui, video);
  BindEndPanel(p.levelFailed, ui, video);
  BindEndPanel(p.freeModeComplete, ui, video);
}

}  // namespace scenes
