// FieldEditor: one public field as a row of the overlay's tables — its name, and its
// value as text (through FieldList::Format) that is stored back with FieldList::Assign
// when Enter is pressed; bools are check boxes, entity references are read-only.
// Needs an ImGui frame and an open two-column table.
#pragma once

#include <string>

namespace engine {

struct FieldRef;

class FieldEditor {
 public:
  // Draws the row; true when the field was changed.
  bool Row(const FieldRef& field, const std::string& owner);

 private:
  std::string text_;
};

}  // namespace engine
