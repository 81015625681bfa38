/*
 * Draws one window that both steers and reports time. The controls write straight to the global
 * time scale, and everything below them is read afresh from the clock, the frame timings and the
 * render numbers, so the panel keeps no state of its own.
 */
#include "platform/overlay/TimePanel.h"

#include <cstdio>

#include "imgui.h"
#include "platform/core/Time.h"
#include "platform/overlay/FrameTimings.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void TimePanel::Draw(const FrameTimings& t, const RenderStats* render) {
  ImGui::SetNextWindowPos(ImVec2(10, 390), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(330, 320), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Time")) {
    ImGui::End();
    return;
  }
  // The slider edits this copy; the clock is written only in a frame where the slider reports a
  // change.
  float scale = Time::timeScale();
  ImGui::SetNextItemWidth(-110.0f);
  if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f, "%.2f")) Time::SetTimeScale(scale);
  if (ImGui::Button("pause")) Time::SetTimeScale(0.0f);
  ImGui::SameLine();
  for (float s : {0.25f, 0.5f, 1.0f, 2.0f}) {
    char label[16];
    // %g drops trailing zeros, giving "0.25x" and "1x". The label is also the button's ImGui id,
    // so two equal speeds in the list would clash.
    std::snprintf(label, sizeof label, "%gx", static_cast<double>(s));
    if (ImGui::Button(label)) Time::SetTimeScale(s);
    ImGui::SameLine();
  }
  // Ends the line that the last SameLine() in the loop left open.
  ImGui::NewLine();
  ImGui::Text("game time %.2f s   frame %llu", Time::time(),
              static_cast<unsigned long long>(Time::frameCount()));
  ImGui::Separator();

  const float frameMs = t.lastFrameMilliseconds();
  const float avg = t.averageFrameMilliseconds();
  // An average of 20 ms reads as 1000 / 20 = 50 fps; an average of 0 shows 0 rather than dividing
  // by it.
  ImGui::Text("frame %.2f ms (avg %.2f ms, %.0f fps)", static_cast<double>(frameMs), static_cast<double>(avg),
              avg > 0.0f ? 1000.0 / static_cast<double>(avg) : 0.0);
  // ImGui plots sample (i + offset) % kSamples, so the graph starts at offset() and wraps round
  // the array.
  ImGui::PlotLines("##frame", t.frameMilliseconds(), FrameTimings::kSamples, t.offset(), "frame ms", 0.0f,
                   50.0f, ImVec2(-1.0f, 40.0f));
  ImGui::Text("fixed: %d x %.2f s, %.2f ms (max %.2f ms)", t.lastFixedSteps(),
              static_cast<double>(Time::fixedDeltaTime()), static_cast<double>(t.lastFixedMilliseconds()),
              static_cast<double>(t.maxFixedMilliseconds()));
  ImGui::PlotHistogram("##fixed", t.fixedMilliseconds(), FrameTimings::kSamples, t.offset(), "fixed-step ms",
                       0.0f, 10.0f, ImVec2(-1.0f, 40.0f));
  ImGui::PlotHistogram("##steps", t.fixedSteps(), FrameTimings::kSamples, t.offset(), "steps per frame", 0.0f,
                       4.0f, ImVec2(-1.0f, 24.0f));
  // A null `render` just leaves this section out.
  if (render) {
    ImGui::Separator();
    ImGui::Text("render %.2f ms CPU, %d draw calls", render->cpuMilliseconds, render->drawCalls);
    ImGui::Text("%d mesh parts, %ld triangles, %d particles", render->meshInstances, render->triangles,
                render->particles);
  }
  ImGui::End();
}

}  // namespace engine
