// WingsVisibility: shows a creature's wings only while it flies. It sits on the wings
// entity and follows the "fly" bool of the state machine there; without a machine (a
// model on show in the menu) `showWithoutMachine` decides.
#pragma once

#include "platform/core/Component.h"

class WingsVisibility : public engine::Component {
 public:
  bool showWithoutMachine = false;

  bool shown() const { return shown_; }
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool on);
  bool shown_ = true;
};
