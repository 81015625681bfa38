/*
 * Rebuilds the visible rows from the model every frame for each scene whose header is open, then
 * submits only those the clipper asks for. Clicks and arrow toggles go back to the model, which
 * owns selection and expansion, so a change of expansion shows when the rows are next collected.
 */
#include "platform/overlay/HierarchyPanel.h"

#include "imgui.h"
#include "imgui_stdlib.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace engine {

void HierarchyPanel::Draw(OverlayModel& model) {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(330, 370), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Hierarchy")) {
    ImGui::End();
    return;
  }
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::InputTextWithHint("##filter", "find by name", &filter_);
  const float indent = ImGui::GetStyle().IndentSpacing;
  for (Scene* scene : OverlayModel::Scenes()) {
    // Row and header IDs are hashed under the scene's, so two scenes with the same title do not
    // collide.
    ImGui::PushID(scene);
    const std::string title = scene->name() + " (" + std::to_string(scene->entityCount()) + ")";
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      rows_.clear();
      model.CollectRows(*scene, filter_, rows_);
      ImGuiListClipper clipper;
      clipper.Begin(static_cast<int>(rows_.size()));
      while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
          const OverlayModel::HierarchyRow& row = rows_[static_cast<size_t>(i)];
          Entity& e = *row.entity;
          // Rows are a flat list that the clipper may enter anywhere, so nodes push no tree level,
          // need no TreePop, and are indented by hand from their depth.
          ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_NoTreePushOnOpen | ImGuiTreeNodeFlags_OpenOnArrow |
                                     ImGuiTreeNodeFlags_SpanAvailWidth;
          if (!row.hasChildren) flags |= ImGuiTreeNodeFlags_Leaf;
          if (model.selected() == &e) flags |= ImGuiTreeNodeFlags_Selected;
          ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent * static_cast<float>(row.depth));
          // The model's state overrides the one ImGui remembers, so an expansion made by Reveal
          // shows here too.
          if (row.hasChildren) ImGui::SetNextItemOpen(row.expanded);
          if (!e.activeInHierarchy())
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
          const bool open =
              ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(e.serial())), flags, "%s",
                                filter_.empty() ? e.name().c_str() : e.Path().c_str());
          if (!e.activeInHierarchy()) ImGui::PopStyleColor();
          // A click on the arrow only opens or closes the row; a click elsewhere on it selects.
          if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
            model.Select(&e);
            model.Reveal(e);
          }
          // ImGui reports leaves as open, so without the hasChildren test each childless or
          // filtered row would be marked expanded.
          if (row.hasChildren && open != row.expanded) model.SetExpanded(e, open);
        }
      }
    }
    ImGui::PopID();
  }
  ImGui::End();
}

}  // namespace engine
