/*
 * Shows the model's selected entity and its components, reading their state afresh every frame.
 * Widgets work on local copies, and a setter is called only in the frame a box is clicked. Field
 * rows all go through one shared editor.
 */
#include "platform/overlay/InspectorPanel.h"

#include "imgui.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"

namespace engine {

void InspectorPanel::Draw(OverlayModel& model, float screenWidth) {
  // The window is 380 wide, so this leaves a margin of 10 at the right: on a 1280 screen it spans
  // 890 to 1270.
  ImGui::SetNextWindowPos(ImVec2(screenWidth - 390, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 430), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Inspector")) {
    // ImGui wants End after every Begin, even one that returned false.
    ImGui::End();
    return;
  }
  Entity* e = model.selected();
  if (!e) {
    ImGui::TextDisabled("Select an entity in the hierarchy.");
    ImGui::End();
    return;
  }
  bool active = e->activeSelf();
  if (ImGui::Checkbox("##active", &active)) e->SetActive(active);
  ImGui::SameLine();
  ImGui::TextUnformatted(e->Path().c_str());
  ImGui::TextDisabled("tag %s%s", e->tag().c_str(),
                      e->activeInHierarchy() ? "" : "   (inactive in hierarchy)");
  const Vec3 p = e->transform().position();
  const Vec3 r = e->transform().eulerAngles();
  ImGui::TextDisabled("position (%.2f, %.2f, %.2f)  rotation (%.0f, %.0f, %.0f)", p.x, p.y, p.z, r.x, r.y,
                      r.z);
  ImGui::Separator();

  // Inspect appends, so the list is emptied first; clearing keeps its storage for the next frame.
  views_.clear();
  model.Inspect(views_);
  for (OverlayModel::ComponentView& v : views_) {
    Component& c = *v.component;
    // Each component repeats the same labels, so its address keeps their IDs apart, even for two
    // of one class.
    ImGui::PushID(&c);
    bool enabled = c.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) c.SetEnabled(enabled);
    ImGui::SameLine();
    if (ImGui::CollapsingHeader(c.TypeName().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      if (v.fields.fields().empty()) {
        // EndTable may be called only when BeginTable returned true, which it does not for a
        // clipped table.
        ImGui::TextDisabled("no public fields");
      } else if (ImGui::BeginTable("fields", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthStretch, 0.45f);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.55f);
        for (const FieldRef& f : v.fields.fields()) editor_.Row(f, c.TypeName());
        ImGui::EndTable();
      }
    }
    ImGui::PopID();
  }
  ImGui::End();
}

}  // namespace engine
