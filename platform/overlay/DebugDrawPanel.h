// DebugDrawPanel: the overlay window with the debug-drawing switches and what the last
// frame drew (line counts, and the overlay's own cost).
#pragma once

#include <cstddef>

#include "platform/overlay/DebugDrawSettings.h"

namespace engine {

struct DebugDrawCounts {
  size_t physicsLines = 0;
  size_t physicsOffered = 0;         // before the reach cut
  double physicsMilliseconds = 0.0;  // the last gathering of physics outlines
  size_t navMeshLines = 0;
  size_t navMeshPolygons = 0;
  size_t pathLines = 0;
  size_t agents = 0;
  double linesMilliseconds = 0.0;   // gathering and drawing the lines
  double panelsMilliseconds = 0.0;  // the interface windows of the last frame
};

class DebugDrawPanel {
 public:
  void Draw(DebugDrawSettings& settings, const DebugDrawCounts& counts, int physicsInterval, bool haveCamera);
};

}  // namespace engine
