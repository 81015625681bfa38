// RenderSystem: what the frame loop and the app know of drawing. The real renderer and
// the null renderer (--no-render) both are one.
#pragma once

#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;             // GL draw calls issued for the last frame
  int meshInstances = 0;         // MeshRenderer parts drawn
  int particles = 0;             // live particles drawn
  long triangles = 0;            // triangles submitted, shadow pass included
  double cpuMilliseconds = 0.0;  // time spent in Render() for the last frame
};

class RenderSystem : public EngineSystem {
 public:
  // Writes the last drawn frame as a PNG; false (logged) when there is none or the
  // file cannot be written.
  virtual bool Screenshot(const std::string& path) = 0;
  virtual const RenderStats& stats() const = 0;
  virtual bool drawsFrames() const = 0;
};

}  // namespace engine
