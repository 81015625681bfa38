/*
 * Builds one ImGui window whose controls write straight into the caller's settings, with the
 * matching counts printed beside them.
 */
#include "platform/overlay/DebugDrawPanel.h"

#include "imgui.h"

namespace engine {

void DebugDrawPanel::Draw(DebugDrawSettings& s, const DebugDrawCounts& c, int physicsInterval,
                          bool haveCamera) {
  ImGui::SetNextWindowPos(ImVec2(350, 10), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Debug drawing", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    // Dear ImGui requires End after Begin even when Begin returns false, as it does for a
    // collapsed window.
    ImGui::End();
    return;
  }
  if (!haveCamera) ImGui::TextDisabled("no live camera: nothing to draw through");
  ImGui::Checkbox("physics shapes", &s.physics);
  ImGui::SameLine();
  ImGui::TextDisabled("%zu lines (of %zu), %.1f ms", c.physicsLines, c.physicsOffered, c.physicsMilliseconds);
  if (physicsInterval > 1) {
    ImGui::SameLine();
    ImGui::TextDisabled("every %d frames", physicsInterval);
  }
  ImGui::SetNextItemWidth(200.0f);
  // At 0 the format holds no number, so the slider reads "everything", matching a reach of 0 that
  // switches the distance cut off.
  ImGui::SliderFloat("reach (m)", &s.reach, 0.0f, 300.0f, s.reach > 0.0f ? "%.0f" : "everything");
  ImGui::Checkbox("navigation mesh", &s.navMesh);
  ImGui::SameLine();
  ImGui::TextDisabled("%zu polygons", c.navMeshPolygons);
  ImGui::Checkbox("agent paths", &s.agentPaths);
  ImGui::SameLine();
  ImGui::TextDisabled("%zu agents", c.agents);
  ImGui::SameLine();
  ImGui::Checkbox("x-ray", &s.xray);
  ImGui::TextDisabled("overlay: lines %.2f ms, windows %.2f ms", c.linesMilliseconds, c.panelsMilliseconds);
  ImGui::End();
}

}  // namespace engine
