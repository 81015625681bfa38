// UiSystem: builds the frame's UiDrawList from every active canvas of the loaded scenes,
// in sort order, after all LateUpdates (so the renderer's Render sees this frame's UI).
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  // The UI system most recently created and still alive (null if none).
  static UiSystem* Current();

  // Window size in pixels; forwards to UiScreen.
  void SetScreenSize(int width, int height);

  void LateUpdate(float) override {
    if (buildEachFrame_) Build();
  }
  // Rebuilds the draw list now.
  void Build();
  // Off where nothing draws every frame (no rendering, or drawing only on request,
  // which then calls Build first): the list is for drawing only.
  void SetBuildEachFrame(bool on) { buildEachFrame_ = on; }
  const UiDrawList& drawList() const { return list_; }

 private:
  UiDrawList list_;
  std::vector<Canvas*> canvases_;
  bool buildEachFrame_ = true;
};

}  // namespace engine
