/*
 * Holds three axis values that the input system polls through AxisValue, and sends taps through
 * the event system. A steer stays in force until the next Steer or Release, so whoever stops
 * driving must release the stick.
 */
#include "game/autoplay/BotHands.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace autoplay {

namespace {

// A finger of its own, clear of the mouse and of the first few real fingers.
constexpr int kFinger = 11;

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

BotHands::~BotHands() = default;

void BotHands::Steer(float horizontal, float vertical, float look) {
  horizontal_ = Clamp1(horizontal);
  vertical_ = Clamp1(vertical);
  look_ = Clamp1(look);
}

void BotHands::Release() { Steer(0.0f, 0.0f, 0.0f); }

bool BotHands::Tap(engine::Entity& button) {
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return false;
  const engine::UiRect r = engine::RectTransform::ScreenRectOf(button);
  const float x = r.x + r.w * 0.5f, y = r.y + r.h * 0.5f;
  const bool taken = events->PointerDown(kFinger, x, y);
  // The finger is lifted even when no widget took the press, so it never stays down into the next
  // tap.
  events->PointerUp(kFinger, x, y);
  return taken;
}

float BotHands::AxisValue(engine::InputAxis axis) const {
  switch (axis) {
    case engine::InputAxis::Horizontal:
      return horizontal_;
    case engine::InputAxis::Vertical:
      return vertical_;
    case engine::InputAxis::MouseX:
      return look_;
    // Axes the bot does not drive read as 0.
    default:
      return 0.0f;
  }
}

}  // namespace autoplay
