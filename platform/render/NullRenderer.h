// NullRenderer: stands in for the renderer when nothing is drawn (--no-render), so the
// game runs at simulation speed with the same frame loop.
#pragma once

#include "platform/render/RenderSystem.h"

namespace engine {

class NullRenderer : public RenderSystem {
 public:
  bool Screenshot(const std::string& path) override;
  const RenderStats& stats() const override { return stats_; }
  bool drawsFrames() const override { return false; }

 private:
  RenderStats stats_;
};

}  // namespace engine
