#include "platform/overlay/FieldEditor.h"

#include "imgui.h"
#include "imgui_stdlib.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/overlay/OverlayModel.h"

namespace engine {

bool FieldEditor::Row(const FieldRef& field, const std::string& owner) {
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  ImGui::TextUnformatted(field.name.c_str());
  ImGui::TableSetColumnIndex(1);
  ImGui::PushID(field.ptr);
  bool changed = false;
  if (field.kind == FieldRef::Kind::Bool) {
    bool v = *static_cast<bool*>(field.ptr);
    if (ImGui::Checkbox("##v", &v)) changed = OverlayModel::Assign(field, v ? "true" : "false");
  } else if (!OverlayModel::Editable(field)) {
    ImGui::TextDisabled("%s", OverlayModel::Format(field).c_str());
  } else {
    // While the box has the keyboard the library edits its own copy of the text, so
    // refreshing ours from the field each frame does not fight the typing.
    text_ = OverlayModel::Format(field);
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::InputText("##v", &text_, ImGuiInputTextFlags_EnterReturnsTrue)) {
      changed = OverlayModel::Assign(field, text_);
      if (!changed) Log::Warning("overlay: \"" + text_ + "\" is not a value for " + owner + "." + field.name);
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Enter stores the value");
  }
  ImGui::PopID();
  return changed;
}

}  // namespace engine
