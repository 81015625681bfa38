// TimePanel: the overlay window for time — the time scale (0 pauses), the frame time
// (unscaled delta) and a graph of the fixed steps' cost and count, and the renderer's
// numbers when it has any.
#pragma once

namespace engine {

class FrameTimings;
struct RenderStats;

class TimePanel {
 public:
  void Draw(const FrameTimings& timings, const RenderStats* render);
};

}  // namespace engine
