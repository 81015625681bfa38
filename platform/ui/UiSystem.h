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

  void LateUpdate(float) override { Build(); }
  // Rebuilds the draw list now.
  void Build();
  const UiDrawList& drawList() const { return list_; }

 private:
  UiDrawList list_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
