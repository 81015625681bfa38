/*
 * Steps the sense hint through its stages from Update: waiting for the goat, shown, then retired.
 * Shown and Learned are latches that nothing here clears, and Fields lists both, while the running
 * hold time is left out.
 */
#include "game/sense/SenseLesson.h"

#include <string>

#include "game/animals/Brask_Health.h"
#include "game/sense/SenseView.h"
#include "game/state/SceneRefs.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyLabel.h"
#include "platform/ui/Text.h"

void SenseLesson::Start() {
  // The key is read from the bindings, so the hint names the one that works.
  if (engine::Text* t = SenseHintText.Get()) {
    const char* key = engine::KeyLabel(engine::Input::ActionKey(SenseView::kAction));
    std::string text = "Hold the eye button";
    if (key && *key) text += std::string(" (") + key + ")";
    t->SetText(text + " to find the goat");
  }
}

void SenseLesson::Retire() {
  refs::Show(SenseHint, false);
  refs::Show(SenseButtonCircle, false);
}

void SenseLesson::Update() {
  const engine::Entity* goat = Goat.Get();
  if (!Shown) {
    if (!goat || !goat->activeInHierarchy()) return;
    Shown = true;
    refs::Show(SenseButton, true);
    refs::Show(SenseButtonCircle, true);
    refs::Show(SenseHint, true);
  }
  // Tested before the Learned return, so the button is still hidden at completion when the lesson
  // was learned long before.
  if (const engine::Entity* done = TutorialCompletePanel.Get(); done && done->activeInHierarchy()) {
    refs::Show(SenseButton, false);
    Retire();
    return;
  }
  if (Learned) return;
  const SenseView* view = View.Get();
  // Letting go resets the count, so two holds of 0.3 s teach nothing while one of 0.5 s does.
  // Unscaled time keeps the hold equally long when the game's time scale changes.
  heldFor_ = view && view->Active ? heldFor_ + engine::Time::unscaledDeltaTime() : 0.0f;
  const Brask_Health* health = goat ? goat->GetComponent<Brask_Health>() : nullptr;
  if (heldFor_ >= kHoldToLearn) {
    Learned = true;
    Retire();
  } else if (health && health->isdead) {
    // Learned stays false here, so a full hold after the goat's death can still set it.
    Retire();
  }
}

void SenseLesson::Fields(engine::FieldList& f) {
  f.Add("Goat", Goat);
  f.Add("SenseButton", SenseButton);
  f.Add("SenseButtonCircle", SenseButtonCircle);
  f.Add("SenseHint", SenseHint);
  f.Add("TutorialCompletePanel", TutorialCompletePanel);
  f.Add("Shown", Shown);
  f.Add("Learned", Learned);
}
