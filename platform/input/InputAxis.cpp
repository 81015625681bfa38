/*
 * Maps each axis to its text name and back through one table, whose order must match the InputAxis
 * enum because the enum value is the index.
 */
#include "platform/input/InputAxis.h"

namespace engine {

namespace {
const char* const kAxisNames[kInputAxisCount] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                 "Mouse ScrollWheel"};
}

const char* InputAxisName(InputAxis axis) {
  const int i = static_cast<int>(axis);
  return i >= 0 && i < kInputAxisCount ? kAxisNames[i] : "";
}

bool ParseInputAxis(std::string_view name, InputAxis& out) {
  for (int i = 0; i < kInputAxisCount; ++i) {
    if (name == kAxisNames[i]) {
      out = static_cast<InputAxis>(i);
      return true;
    }
  }
  // Here out keeps whatever the caller had in it.
  return false;
}

}  // namespace engine
