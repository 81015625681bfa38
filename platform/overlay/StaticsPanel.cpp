/*
 * Draws one window that lists the registered static values as a two-column table of name and
 * value. The list is fetched again on each call, while the filter text and the row editor last
 * from frame to frame. Rows whose name passes the filter go to the editor.
 */
#include "platform/overlay/StaticsPanel.h"

#include "imgui.h"
#include "imgui_stdlib.h"
#include "platform/core/StaticRegistry.h"
#include "platform/overlay/OverlayModel.h"

namespace engine {

void StaticsPanel::Draw(float screenWidth) {
  ImGui::SetNextWindowPos(ImVec2(screenWidth - 390, 450), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 250), ImGuiCond_FirstUseEver);
  // ImGui wants End() even when Begin() returns false, so the early return closes the window too.
  if (!ImGui::Begin("Statics")) {
    ImGui::End();
    return;
  }
  const FieldList& statics = StaticRegistry::Fields();
  if (statics.fields().empty()) {
    ImGui::TextDisabled("no carried values registered");
  } else {
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputTextWithHint("##filter", "find by name", &filter_);
    // EndTable() is different: it may be called only when BeginTable() returned true.
    if (ImGui::BeginTable("statics", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
      ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthStretch, 0.55f);
      ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.45f);
      for (const FieldRef& f : statics.fields()) {
        if (OverlayModel::NameMatches(f.name, filter_)) editor_.Row(f, "static");
      }
      ImGui::EndTable();
    }
  }
  ImGui::End();
}

}  // namespace engine
