// SenseLesson: the tutorial's step for the sense view. When the goat comes out, the
// sense button appears with a pulsing ring and a hint asks the player to hold it to
// find the goat; holding it for a moment retires the hint and the ring (so does the
// goat's death). The button then stays for the rest of the tutorial, until the
// completion panel shows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class SenseView;

class SenseLesson : public engine::Component {
 public:
  static constexpr float kHoldToLearn = 0.5f;  // seconds held before the hint goes

  engine::Ref<engine::Entity> Goat;
  engine::Ref<engine::Entity> SenseButton;
  engine::Ref<engine::Entity> SenseButtonCircle;
  engine::Ref<engine::Entity> SenseHint;
  engine::Ref<engine::Text> SenseHintText;
  engine::Ref<engine::Entity> TutorialCompletePanel;
  engine::Ref<SenseView> View;

  bool Shown = false;    // the button and hint have come up
  bool Learned = false;  // held long enough; the hint is gone

  void Start() override;
  void Update() override;
  void Fields(engine::FieldList& f) override;

 private:
  void Retire();
  float heldFor_ = 0.0f;
};
