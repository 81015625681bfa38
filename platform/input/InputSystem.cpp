#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeAreaModel.h"

namespace engine {

namespace {

// Radial dead zone, rescaled so the response starts at 0 at its edge.
Vec2 DeadZone(Vec2 v, float dz) {
  float m = glm::length(v);
  if (m <= dz || m < 1e-6f) return Vec2(0.0f);
  const float scaled = std::min(1.0f, (m - dz) / std::max(1.0f - dz, 1e-3f));
  return v / m * scaled;
}

float MaxMagnitude(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

struct InputSystem::Pad {
  struct Entry {
    int32_t id = -1;
    float axes[kGamepadAxisCount] = {};
  };
  std::vector<Entry> entries;
  Entry& Get(int32_t id) {
    for (auto& e : entries) {
      if (e.id == id) return e;
    }
    entries.push_back({});
    entries.back().id = id;
    return entries.back();
  }
};

InputSystem::InputSystem() : mouseDrag_(std::make_unique<SwipeAreaModel>()), pad_(std::make_unique<Pad>()) {
  pad_->entries.reserve(4);
}

InputSystem::~InputSystem() = default;

void InputSystem::PadAdded(int32_t pad) {
  pad_->Get(pad);
  Input::FeedGamepadConnected(true);
}

void InputSystem::PadRemoved(int32_t pad) {
  auto& v = pad_->entries;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->id != pad) continue;
    v.erase(it);
    break;
  }
  // A pad pulled out mid-press must not leave its buttons held.
  if (v.empty()) {
    for (int b = 0; b < kGamepadButtonCount; ++b)
      Input::FeedGamepadButton(static_cast<GamepadButton>(b), false);
  }
  Input::FeedGamepadConnected(!v.empty());
}

void InputSystem::SetMouseDragRegion(Vec4 normalizedRect) { dragRegion_ = normalizedRect; }

void InputSystem::SetMouseDragEnabled(bool on) {
  dragEnabled_ = on;
  if (!on) mouseDrag_->Release();
}

void InputSystem::HandlePointer(const InputEvent& ev) {
  using T = InputEvent::Type;
  const auto type = ev.type == T::PointerDown ? PointerEvent::Type::Down
                    : ev.type == T::PointerUp ? PointerEvent::Type::Up
                                              : PointerEvent::Type::Move;
  if (!ev.isMouse()) {
    Input::FeedPointer(type, ev.pointer, ev.position);
    return;
  }
  if (type == PointerEvent::Type::Move) {
    Input::FeedPointer(type, kMousePointerId, ev.position);
    mouseDrag_->SetScale(mouseDragScale);
    mouseDrag_->PointerMove(kMousePointerId, ev.position);
    return;
  }
  const bool down = type == PointerEvent::Type::Down;
  Input::FeedMouseButton(ev.button, down);
  if (ev.button != 0) return;
  Input::FeedPointer(type, kMousePointerId, ev.position);
  if (down && dragEnabled_) {
    const Vec2 s = Input::screenSize();
    mouseDrag_->SetRect(
        Vec4(dragRegion_.x * s.x, dragRegion_.y * s.y, dragRegion_.z * s.x, dragRegion_.w * s.y));
    mouseDrag_->PointerDown(kMousePointerId, ev.position);
  } else if (!down) {
    mouseDrag_->PointerUp(kMousePointerId);
  }
}

void InputSystem::HandleEvent(const InputEvent& ev) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case T::KeyDown:
    case T::KeyUp:
      if (!ev.repeat && ev.key != KeyCode::None) Input::FeedKey(ev.key, ev.type == T::KeyDown);
      break;
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      HandlePointer(ev);
      break;
    case T::Wheel:
      Input::FeedScroll(0.1f * ev.wheel);  // a notch is a tenth of the axis
      break;
    case T::PadAdded:
      PadAdded(ev.pad);
      break;
    case T::PadRemoved:
      PadRemoved(ev.pad);
      break;
    case T::PadAxis:
      pad_->Get(ev.pad).axes[static_cast<int>(ev.axis)] = ev.value;
      break;
    case T::PadButtonDown:
    case T::PadButtonUp:
      pad_->Get(ev.pad);
      Input::FeedGamepadButton(ev.padButton, ev.type == T::PadButtonDown);
      break;
    case T::Resized:
      Input::SetScreenSize(Vec2(static_cast<float>(ev.width), static_cast<float>(ev.height)));
      break;
    default:
      break;
  }
}

void InputSystem::UpdateKeyboardAxes(float dt) {
  auto ease = [&](float value, float target) {
    if (target != 0.0f) {
      // Reversing snaps through zero, so a change of direction answers at once.
      if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
      return math::MoveTowards(value, target, keySensitivity * dt);
    }
    return math::MoveTowards(value, 0.0f, keyGravity * dt);
  };
  const float right = (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) ? 1.0f : 0.0f;
  const float left = (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) ? 1.0f : 0.0f;
  const float up = (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) ? 1.0f : 0.0f;
  const float down = (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) ? 1.0f : 0.0f;
  keyH_ = ease(keyH_, right - left);
  keyV_ = ease(keyV_, up - down);
  Input::SetDeviceAxis(InputAxis::Horizontal, Input::kKeyboard, keyH_);
  Input::SetDeviceAxis(InputAxis::Vertical, Input::kKeyboard, keyV_);
}

void InputSystem::UpdateGamepadAxes() {
  Vec2 left(0.0f), right(0.0f);
  for (const auto& e : pad_->entries) {
    const Vec2 l = DeadZone(
        {e.axes[static_cast<int>(GamepadAxis::LeftX)], -e.axes[static_cast<int>(GamepadAxis::LeftY)]},
        stickDeadZone);
    const Vec2 r = DeadZone(
        {e.axes[static_cast<int>(GamepadAxis::RightX)], -e.axes[static_cast<int>(GamepadAxis::RightY)]},
        stickDeadZone);
    left = {MaxMagnitude(left.x, l.x), MaxMagnitude(left.y, l.y)};
    right = {MaxMagnitude(right.x, r.x), MaxMagnitude(right.y, r.y)};
  }
  Input::SetDeviceAxis(InputAxis::Horizontal, Input::kGamepad, left.x);
  Input::SetDeviceAxis(InputAxis::Vertical, Input::kGamepad, left.y);
  Input::SetDeviceAxis(InputAxis::MouseX, Input::kGamepad, right.x);
  Input::SetDeviceAxis(InputAxis::MouseY, Input::kGamepad, right.y);
}

void InputSystem::BeginFrame() {
  const float dt = Time::unscaledDeltaTime();
  Input::BeginFrame(dt);
  UpdateKeyboardAxes(dt);
  UpdateGamepadAxes();
}

}  // namespace engine
