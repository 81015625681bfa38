/*
 * Turns the trigger and collision callbacks of its entity into game calls. Trigger entries are
 * matched by tag and passed to whichever manager instances exist at that moment. A bump into a
 * rabbit or chicken stills the prey, hangs it from the jaw, fires the eating animation and sound,
 * and starts a timed close-up, after which control goes on to the lion controller's
 * EatingCoroutine1. The two food references are static, so all instances share them and a later
 * food volume overwrites an earlier one.
 */
#include "game/lion/TriggerCheck.h"

#include "game/animals/EnemyAI.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameTutorial.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/lion/BlendTreeController.h"
#include "game/state/SceneRefs.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"

engine::Ref<engine::Entity> TriggerCheck::DeadAnimal;
engine::Ref<engine::Entity> TriggerCheck::FoodCollider;

namespace {

// Used both for the close-up's wait and for the prey's delayed destruction, so the catch stays in
// the jaw about as long as the camera shows it.
constexpr double kCloseUpSeconds = 4.0;

// The entry for the chosen lion, or null when the list has none for it.
engine::Entity* ForChosenLion(const std::vector<engine::Ref<engine::Entity>>& list) {
  // The sign is tested before the cast, since -1 as a size_t would become a huge index. With three
  // entries, 0 to 2 are accepted and 3 gives null.
  const int s = MainMenu::selectedPlayer;
  if (s < 0 || s >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(s)].Get();
}

// The caught animal: the entity carrying its behaviour, else the one that was hit.
engine::Entity& CaughtAnimal(engine::Entity& other) {
  // The search starts at the hit entity and climbs, so a bump against a child collider still takes
  // the whole animal.
  for (engine::Entity* e = &other; e; e = e->parent()) {
    if (e->GetComponent<EnemyAI>()) return *e;
  }
  return other;
}

template <class C>
void Switch(engine::Entity& e, bool on) {
  // A missing component is skipped, so prey need not carry all the parts that TakeIntoJaw turns
  // off.
  if (C* c = e.GetComponent<C>()) c->SetEnabled(on);
}

}  // namespace

void TriggerCheck::OnTriggerEnter(engine::Entity& other) {
  GameManager* gm = GameManager::instance.Get();
  LevelObjectivesChecker* objectives = LevelObjectivesChecker::Instance.Get();
  GameTutorial* tutorial = GameTutorial::Instance.Get();

  if (other.CompareTag("Water")) {
    if (gm) gm->DrinkButtonActive();
  }
  if (other.CompareTag("Food")) {
    // The volume's parent is taken as the carcass; a volume at the top of the hierarchy leaves
    // this null.
    DeadAnimal = other.parent();
    if (gm) gm->EatButtonActive();
    FoodCollider = &other;
  }
  if (other.CompareTag("FirstTrigger")) {
    if (objectives) {
      objectives->Obj1 = true;
      objectives->FirstTriggerFunction();
    }
  }
  if (other.CompareTag("Home")) {
    if (objectives) objectives->ObjCompleteCheck();
  }
  // Water, food and objectives are handled above this return, so they work in levels without a
  // tutorial.
  if (!tutorial) return;
  if (other.CompareTag("TutorialTriggerOne")) tutorial->TurnOnSecondTrigger();
  if (other.CompareTag("TutorialTriggerTwo")) tutorial->TurnOnThirdTrigger();
  if (other.CompareTag("TutorialTriggerThree")) tutorial->ON3rdTriggerEnter();
  if (other.CompareTag("FlyTrigger1")) tutorial->FlyTrigger1st();
  if (other.CompareTag("FlyTrigger2")) tutorial->FlyTrigger2nd();
  if (other.CompareTag("FlyTrigger3")) tutorial->FlyTrigger3rd();
  if (other.CompareTag("TutorialFinish")) tutorial->ONTutorialCompleteTrigger();
}

void TriggerCheck::OnTriggerExit(engine::Entity& other) {
  // The eat button is not hidden on leaving food: it goes by its own timer.
  if (other.CompareTag("Water")) {
    if (GameManager* gm = GameManager::instance.Get()) gm->DrinkButtonFalse();
  }
}

void TriggerCheck::OnCollisionEnter(engine::Entity& other) {
  const bool rabbit = other.CompareTag("Rabbit");
  const bool chicken = other.CompareTag("Chicken");
  if (!rabbit && !chicken) return;

  engine::Entity& prey = CaughtAnimal(other);
  TakeIntoJaw(prey);
  if (rabbit) {
    FireEatAndPlaySound();
    StartCoroutine(camera1());
  } else {
    StartCoroutine(camera2());
    FireEatAndPlaySound();
  }
  // A catch is not a kill: the animal's death path never runs.
  engine::Destroy(prey, kCloseUpSeconds);
}

void TriggerCheck::TakeIntoJaw(engine::Entity& prey) {
  Switch<EnemyAI>(prey, false);
  Switch<engine::CapsuleCollider>(prey, false);
  Switch<engine::NavigationAgent>(prey, false);
  Switch<engine::AnimationStateMachine>(prey, false);

  BlendTreeController* lion = BlendTreeController::Instance.Get();
  engine::Entity* jaw = lion ? lion->LionJaw.Get() : nullptr;
  // Without a jaw the prey stays where it was caught, already stilled by the switches above, and
  // is still destroyed after the delay.
  if (!jaw) return;
  prey.SetParent(jaw, true);
  prey.transform().SetPosition(jaw->transform().position());
  prey.transform().SetRotation(jaw->transform().rotation());
  // Held by the jaw, not by gravity.
  if (auto* body = prey.GetComponent<engine::PhysicsBody>()) body->isKinematic = true;
}

void TriggerCheck::FireEatAndPlaySound() {
  if (BlendTreeController* lion = BlendTreeController::Instance.Get()) {
    // The animation needs a lion with a body state machine; the sound below plays either way.
    if (engine::AnimationStateMachine* body = lion->bodyStateMachine.Get()) body->SetTrigger("Eat");
  }
  sfx::Play("Eating");
}

void TriggerCheck::ShowCloseUp(bool on) {
  GameUIManager* ui = GameUIManager::Instance.Get();
  if (!ui) return;
  // The parts are independent: a lion without a camera entry still gets the blood effect and has
  // its controls hidden. A call with true needs a later one with false, or the ability buttons and
  // joystick stay hidden.
  if (engine::Entity* cam = ForChosenLion(ui->AnimatedCameras)) {
    cam->SetActive(on);
    // The close-up camera's own animation is held while it shows the catch.
    if (auto* anim = cam->GetComponent<engine::AnimationStateMachine>()) anim->SetEnabled(!on);
  }
  if (engine::Entity* blood = ForChosenLion(ui->BloodEffect)) blood->SetActive(on);
  refs::Show(ui->AbilityButtons, !on);
  refs::Show(ui->JoyStick, !on);
}

engine::TimedSequence TriggerCheck::camera1() {
  ShowCloseUp(true);
  sfx::Play("RabbitSound");
  co_await engine::WaitForSeconds(kCloseUpSeconds);
  sfx::Stop("RabbitSound");
  ShowCloseUp(false);
  // The lion is looked up after the wait, not before it, so no pointer is held across the four
  // seconds.
  if (BlendTreeController* lion = BlendTreeController::Instance.Get())
    StartCoroutine(lion->EatingCoroutine1());
}

engine::TimedSequence TriggerCheck::camera2() {
  sfx::Play("ChickenSound");
  ShowCloseUp(true);
  co_await engine::WaitForSeconds(kCloseUpSeconds);
  sfx::Stop("ChickenSound");
  ShowCloseUp(false);
  if (BlendTreeController* lion = BlendTreeController::Instance.Get())
    StartCoroutine(lion->EatingCoroutine1());
}
