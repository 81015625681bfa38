// UiScreen: the size of the window the interface is laid out on, in pixels, and the
// reference canvas every layout is written against (1280x720, landscape).
#pragma once

#include "platform/core/Math.h"

namespace engine {

class UiScreen {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  // The app sets this when the window opens or changes size (default 1280x720).
  static void SetSize(int width, int height);
  static int width();
  static int height();

  // Screen pixels per canvas unit for a reference resolution and a match between
  // fitting the width (0) and the height (1); blended in log space, so 0.5 is the
  // geometric mean of the two ratios.
  static float ScaleFactor(Vec2 reference, float matchWidthOrHeight);
  // The default canvas (1280x720, matching height) to window pixels and back.
  static Vec2 CanvasToScreen(Vec2 canvasPoint);
  static Vec2 ScreenToCanvas(Vec2 screenPoint);
};

}  // namespace engine
