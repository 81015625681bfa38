// TextInput: asks the system for typed text (and, on phones, its on-screen keyboard)
// while a text field has the focus. Does nothing without a window.
#pragma once

namespace engine {

void SetTextInputActive(bool active);

}  // namespace engine
