/*
 * Keeps the window size in the current EngineContext, so each context has its own, and derives
 * from it the scale between canvas units and window pixels.
 */
#include "platform/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineContext.h"

namespace engine {

namespace {
struct ScreenSize {
  int width = 1280;
  int height = 720;
};
ScreenSize& S() { return EngineContext::Current().Get<ScreenSize>(); }
}  // namespace

void UiScreen::SetSize(int width, int height) {
  // A size of at least 1 keeps the logarithms in ScaleFactor finite and the scale that
  // ScreenToCanvas divides by above zero.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}

int UiScreen::width() { return S().width; }
int UiScreen::height() { return S().height; }

float UiScreen::ScaleFactor(Vec2 reference, float matchWidthOrHeight) {
  if (!(reference.x > 0) || !(reference.y > 0)) return 1.0f;
  const float wr = static_cast<float>(S().width) / reference.x;
  const float hr = static_cast<float>(S().height) / reference.y;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For a 2560x720 window and a 1280x720 reference the ratios are 2 and 1; a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(std::log2(wr) * (1.0f - m) + std::log2(hr) * m);
}

Vec2 UiScreen::CanvasToScreen(Vec2 p) { return p * ScaleFactor({kReferenceWidth, kReferenceHeight}, 1.0f); }

Vec2 UiScreen::ScreenToCanvas(Vec2 p) { return p / ScaleFactor({kReferenceWidth, kReferenceHeight}, 1.0f); }

}  // namespace engine
