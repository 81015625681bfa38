/*
 * Runs the tutorial as a chain of steps, in which a button press or checkpoint hides the current
 * prompt and brings up the next. The path is objective, joystick, first checkpoint, hunt, eating,
 * jump, flight out, flight home and finish. Pressed counts claw presses and Flyied tells the first
 * flight press from later ones; coroutines cover the timed gaps. Buttons are locked as their step
 * ends so that the player cannot run ahead. The last step marks the level complete and may unlock
 * the next one.
 */
#include "game/hud/GameTutorial.h"

#include <string_view>

#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/TimeManager.h"
#include "game/state/SceneRefs.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

engine::Ref<GameTutorial> GameTutorial::Instance;

namespace {

using refs::Show;

// The button stays on screen but stops answering; an entity without a Button is left alone.
void Lock(const engine::Ref<engine::Entity>& e, bool locked) {
  if (engine::Entity* p = e.Get()) {
    if (auto* b = p->GetComponent<engine::Button>()) b->SetInteractable(!locked);
  }
}

void RemoveMarker(const engine::Ref<engine::Entity>& e) {
  if (engine::Entity* p = e.Get()) {
    if (auto* m = p->GetComponent<engine::MinimapMarker>()) m->Remove();
  }
}

void SetPicture(const engine::Ref<engine::Entity>& e, const engine::Sprite* sprite) {
  if (engine::Entity* p = e.Get()) {
    if (auto* b = p->GetComponent<engine::Button>()) b->SetSprite(sprite);
  }
}

}  // namespace

void GameTutorial::Start() {
  Instance = this;
  Show(TutorialAttckButtons, true);
  if (engine::Text* t = ObjectiveText.Get()) t->SetText(ObjectiveTextString);
  Show(ObjectivePanel, true);
  TimeManager::TotalTime = 1500.0f;
}

void GameTutorial::LateUpdate() {
  // The fire step opens at the end of the frame in which the third claw press landed.
  if (Pressed == 3) {
    // Moving on to 4 makes this fire once: later claw presses only raise the count, so it does not
    // come back to 3.
    Pressed = 4;
    FireButtonActive();
  }
}

// ---------------------------------------------------------------- panels

void GameTutorial::ObjectivePanelOkButton() {
  sfx::Play("ButtonClick");
  Show(ObjectivePanel, false);
  Show(JoystickIntroImage, true);
}

void GameTutorial::JoystickIntroOkButton() {
  sfx::Play("ButtonClick");
  Show(JoystickIntroImage, false);
  StartCoroutine(JoystickHandImageCo());
  Show(Joystick, true);
  // The checkpoint and its hint appear along with the joystick, so the player has a goal as soon
  // as the lion can move.
  Show(Trigger1st, true);
  Show(GoToCheckPoint, true);
}

engine::TimedSequence GameTutorial::JoystickHandImageCo() {
  // The hand stays over the joystick until the first checkpoint is reached.
  Show(JoyStickHandImage, true);
  // This keyword is what makes the function a coroutine; without it the body would end without
  // returning the sequence it declares.
  co_return;
}

// Continues from the second showing of the objective panel, the one ON3rdTriggerEnter() opens with
// the hunting text.
void GameTutorial::NextButtonFunctionOnObjectivePanel() {
  sfx::Play("ButtonClick");
  RemoveMarker(Trigger3rd);
  Show(ObjectivePanel, false);
  Show(AttackButtonIntroImage, true);
}

void GameTutorial::AttakIntroImageOkButton() {
  Show(AttackButtonIntroImage, false);
  Show(TutorialAttckButtons, true);
  // The goat comes out together with the claw button, so there is prey as soon as the player can
  // strike.
  Show(Goat, true);
  Show(ClawAttackButton, true);
  Show(ClawButonCircleImage, true);
}

// ---------------------------------------------------------------- hunting

void GameTutorial::OnClawAttackButtonPress() { Pressed += 1; }

void GameTutorial::FireButtonActive() {
  Show(ClawButonCircleImage, false);
  // The claw has done its part, so it is locked and the fire button becomes the one to press.
  Lock(ClawAttackButton, true);
  Show(FireButton, true);
  Show(FireButtonCircle, true);
}

void GameTutorial::OnGoatDeth() {
  if (engine::Entity* goat = Goat.Get()) {
    if (auto* machine = goat->GetComponent<engine::AnimationStateMachine>()) machine->SetTrigger("Death");
  }
  // The joystick goes away until EatButtonFun() brings it back, which leaves eating as the next
  // thing to do.
  Show(Joystick, false);
  Show(EatButton, true);
  Show(FireButtonCircle, false);
  // Both attacks are locked because the hunt is over. The claw may still be open here if the goat
  // fell before the fire step.
  Lock(FireButton, true);
  Lock(ClawAttackButton, true);
}

void GameTutorial::EatButtonFun() {
  Show(FireButtonCircle, false);
  Show(Joystick, true);
  sfx::Play("ButtonClick");
  // The timed part runs on its own, so the joystick is back at once while the goat is being eaten.
  StartCoroutine(EaatingCo());
}

engine::TimedSequence GameTutorial::EaatingCo() {
  // The map marker goes first, while the goat itself stays visible for 4 seconds. One more second
  // passes after it is hidden, so the jump button appears 5 seconds after the press.
  RemoveMarker(Goat);
  co_await engine::WaitForSeconds(4.0);
  Show(Goat, false);
  Show(EatButton, false);
  co_await engine::WaitForSeconds(1.0);
  JumpButtonActive();
}

void GameTutorial::JumpButtonActive() {
  Show(JumpButton, true);
  Show(JumpButtonCircleImage, true);
}

// ---------------------------------------------------------------- jumping and flying

void GameTutorial::OnJumpButtonPress() {
  // Locked before the wait starts, so a second press cannot start another JumpButtonCo() alongside
  // this one.
  Lock(JumpButton, true);
  StartCoroutine(JumpButtonCo());
}

engine::TimedSequence GameTutorial::JumpButtonCo() {
  Show(JumpButtonCircleImage, false);
  // Leaves 3 seconds for the jump before the fly button is offered.
  co_await engine::WaitForSeconds(3.0);
  Show(FlyButton, true);
  Show(FlyButtonCircle, true);
}

void GameTutorial::ONFlyButtonClick() {
  GameUIManager* ui = GameUIManager::Instance.Get();
  Show(JumpButtonCircleImage, false);
  Show(FireButtonCircle, false);
  Show(ClawButonCircleImage, false);
  // The first press starts the flight out and shows its checkpoint; a later press shows the home
  // trigger instead. Both lock the fly button, and FlyTrigger3rd() is what unlocks it between
  // them.
  if (!Flyied) {
    // The picture now shows the opposite action. Without a UI manager a null sprite is passed on.
    SetPicture(FlyButton, ui ? ui->FlyDown : nullptr);
    Lock(FlyButton, true);
    Flyied = true;
    Show(FlyButtonCircle, false);
    Lock(ClawAttackButton, true);
    // The other actions are locked for the flight, so nothing but steering to the checkpoint is
    // left to do.
    Lock(JumpButton, true);
    Lock(FireButton, true);
    Show(FlyTrigger1, true);
    Show(GoToCheckPoint, true);
  } else {
    SetPicture(FlyButton, ui ? ui->FlyUp : nullptr);
    Lock(FlyButton, true);
    Show(FlyButtonCircle, false);
    Show(HomeTrigger, true);
  }
}

// ---------------------------------------------------------------- checkpoints

void GameTutorial::TurnOnSecondTrigger() {
  sfx::Play("CheckPoint");
  RemoveMarker(Trigger1st);
  Show(Trigger1st, false);
  // Goes straight on to the hunting text instead of showing Trigger2nd, so one checkpoint
  // completes the walking step.
  ON3rdTriggerEnter();
}

void GameTutorial::TurnOnThirdTrigger() {
  sfx::Play("CheckPoint");
  RemoveMarker(Trigger2nd);
  Show(Trigger2nd, false);
  Show(Trigger3rd, true);
}

void GameTutorial::ON3rdTriggerEnter() {
  Show(JoyStickHandImage, false);
  Show(GoToCheckPoint, false);
  Show(ObjectivePanel, true);
  // The next button is shown here because this second use of the panel leads on to
  // NextButtonFunctionOnObjectivePanel().
  Show(ObjectivePanelNextButton, true);
  Show(Trigger3rd, false);
  if (engine::Text* t = ObjectiveText.Get()) t->SetText(" WELL DONE! Now It's Time To Hunt. Find Your Prey ");
}

void GameTutorial::FlyTrigger1st() {
  sfx::Play("CheckPoint");
  RemoveMarker(FlyTrigger1);
  Show(FlyTrigger1, false);
  // As with the walking step, one checkpoint is enough: this goes directly to the end of the
  // flight out.
  FlyTrigger3rd();
}

void GameTutorial::FlyTrigger2nd() {
  sfx::Play("CheckPoint");
  RemoveMarker(FlyTrigger2);
  Show(FlyTrigger2, false);
  Show(FlyTrigger3, true);
}

void GameTutorial::FlyTrigger3rd() {
  RemoveMarker(FlyTrigger3);
  Show(GoToCheckPoint, false);
  Show(FlyTrigger3, false);
  // Flyied is already true by now, so the press this allows takes the second branch of
  // ONFlyButtonClick() and leads home.
  Lock(FlyButton, false);
  Show(FlyButtonCircle, true);
}

void GameTutorial::ONTutorialCompleteTrigger() {
  GameManager* gm = GameManager::instance.Get();
  // Without a level manager there is nothing that could remember the finish: ignore.
  if (!gm || gm->IsCompleted) return;
  // Set before the coroutine starts, because the finish takes 5 seconds and entering the trigger
  // again in that time must not start it twice.
  gm->IsCompleted = true;
  sfx::Play("CheckPoint");
  StartCoroutine(TutorialFinish());
}

engine::TimedSequence GameTutorial::TutorialFinish() {
  Show(HomeTrigger, false);
  if (GameUIManager* ui = GameUIManager::Instance.Get()) {
    // Controls go off before the waits, so the player cannot act during the closing camera and
    // sounds.
    ui->ControlsOFF();
    ui->TurnAnimCamOn();
  }
  co_await engine::WaitForSeconds(1.0);
  sfx::Play("WinLevel");
  co_await engine::WaitForSeconds(4.0);
  Show(TutorialCompletePanel, true);
  const int unlocked = engine::PrefStore::GetInt("lvlunlock", 0);
  // Only finishing the newest unlocked level moves the limit. Level 1 with 1 stored gives 2, while
  // replaying it with 4 stored changes nothing.
  if (unlocked == MainMenu::levelNumber) engine::PrefStore::SetInt("lvlunlock", unlocked + 1);
}

void GameTutorial::Fields(engine::FieldList& f) {
  f.Add("ObjectiveTextString", ObjectiveTextString);
  f.Add("Pressed", Pressed);
  f.Add("Flyied", Flyied);
  f.Add("TutorialSpawnPoint", TutorialSpawnPoint);
  f.Add("ObjectivePanel", ObjectivePanel);
  f.Add("Joystick", Joystick);
  f.Add("JoystickIntroImage", JoystickIntroImage);
  f.Add("JoyStickHandImage", JoyStickHandImage);
  f.Add("TutorialAttckButtons", TutorialAttckButtons);
  f.Add("AttackButtonIntroImage", AttackButtonIntroImage);
  f.Add("ClawAttackButton", ClawAttackButton);
  f.Add("JumpButton", JumpButton);
  f.Add("FlyButton", FlyButton);
  f.Add("FireButton", FireButton);
  f.Add("ClawButonCircleImage", ClawButonCircleImage);
  f.Add("JumpButtonCircleImage", JumpButtonCircleImage);
  f.Add("FireButtonCircle", FireButtonCircle);
  f.Add("FlyButtonCircle", FlyButtonCircle);
  f.Add("ObjectivePanelNextButton", ObjectivePanelNextButton);
  f.Add("EatButton", EatButton);
  f.Add("Trigger1st", Trigger1st);
  f.Add("Trigger2nd", Trigger2nd);
  f.Add("Trigger3rd", Trigger3rd);
  f.Add("FlyTrigger1", FlyTrigger1);
  f.Add("FlyTrigger2", FlyTrigger2);
  f.Add("FlyTrigger3", FlyTrigger3);
  f.Add("GoToCheckPoint", GoToCheckPoint);
  f.Add("Goat", Goat);
  f.Add("HomeTrigger", HomeTrigger);
  f.Add("TutorialCompletePanel", TutorialCompletePanel);
}
