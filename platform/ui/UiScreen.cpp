#include "platform/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

void UiScreen::SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

int UiScreen::width() { return gWidth; }
int UiScreen::height() { return gHeight; }

float UiScreen::ScaleFactor(Vec2 reference, float matchWidthOrHeight) {
  if (!(reference.x > 0) || !(reference.y > 0)) return 1.0f;
  const float wr = static_cast<float>(gWidth) / reference.x;
  const float hr = static_cast<float>(gHeight) / reference.y;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(std::log2(wr) * (1.0f - m) + std::log2(hr) * m);
}

Vec2 UiScreen::CanvasToScreen(Vec2 p) { return p * ScaleFactor({kReferenceWidth, kReferenceHeight}, 1.0f); }

Vec2 UiScreen::ScreenToCanvas(Vec2 p) { return p / ScaleFactor({kReferenceWidth, kReferenceHeight}, 1.0f); }

}  // namespace engine
