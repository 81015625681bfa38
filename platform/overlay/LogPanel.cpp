/*
 * Takes in new log lines every frame, then draws those that pass the filter, each coloured by its
 * words or its leading source. All of the matching goes through the same case-insensitive search
 * as the hierarchy's filter.
 */
#include "platform/overlay/LogPanel.h"

#include <algorithm>
#include <string_view>

#include "imgui.h"
#include "imgui_stdlib.h"
#include "platform/overlay/OverlayModel.h"

namespace engine {

namespace {
// Lines are kept without their level; the words they carry are enough to colour them.
// Library messages (their source leads the line) get a colour of their own.
ImVec4 ColourOf(const std::string& line) {
  auto has = [&](const char* w) { return OverlayModel::NameMatches(line, w); };
  auto starts = [&](std::string_view p) { return line.compare(0, p.size(), p) == 0; };
  // The order decides: a line starting with "SDL: " that contains "failed" turns red, not blue.
  if (has("error") || has("cannot") || has("failed")) return ImVec4(1.0f, 0.45f, 0.4f, 1.0f);
  if (has("warning") || starts("physics (Bullet")) return ImVec4(1.0f, 0.8f, 0.35f, 1.0f);
  if (starts("Recast [") || starts("SDL: ")) return ImVec4(0.55f, 0.8f, 1.0f, 1.0f);
  return ImGui::GetStyle().Colors[ImGuiCol_Text];
}
}  // namespace

void LogPanel::Draw(float screenWidth, float screenHeight) {
  // Runs before Begin, so the tail keeps up even while the window is collapsed.
  tail_.Refresh();
  // On a 1280 screen this gives 520, from x 350 to 870; below 1060 the minimum of 300 holds.
  const float w = std::max(300.0f, screenWidth - 760.0f);
  ImGui::SetNextWindowPos(ImVec2(350, screenHeight - 210), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(w, 200), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Log")) {
    ImGui::End();
    return;
  }
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::InputTextWithHint("##filter", "filter", &filter_);
  ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
  // Read before the lines are added, so new ones cannot make a view at the end look scrolled up.
  // One pixel of slack absorbs rounding.
  const bool follow = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
  for (size_t i = 0; i < tail_.size(); ++i) {
    const std::string& line = tail_.line(i);
    if (!OverlayModel::NameMatches(line, filter_)) continue;
    ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(line));
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopStyleColor();
  }
  if (follow) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace engine
