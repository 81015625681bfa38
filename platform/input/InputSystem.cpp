/*
 * Feeds the devices into Input in two stages. HandleEvent passes keys, buttons, pointers and
 * scroll on as they arrive, but only stores stick positions in the pad list. BeginFrame then moves
 * Input to the new frame, eases the held keys into axis values and merges the sticks. The mouse
 * also drives a SwipeAreaModel, which collects the drag.
 */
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
  // With dz 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The cap holds a diagonal longer
  // than 1 to length 1, and the 1e-3 floor keeps the division finite as dz nears 1.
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
  // Adds an entry when the id is new, so stick values are kept even before PadAdded. Adding may
  // move the entries, so a reference must not be kept across another Get.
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

// Defined here, where Pad and SwipeAreaModel are complete types, as unique_ptr needs to delete
// them.
InputSystem::~InputSystem() = default;

void InputSystem::PadAdded(int32_t pad) {
  pad_->Get(pad);
  Input::FeedGamepadConnected(true);
}

void InputSystem::PadRemoved(int32_t pad) {
  auto& v = pad_->entries;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->id != pad) continue;
    // Erasing also drops the pad's last stick values, so the next merge no longer sees them. The
    // iterator is invalid afterwards, hence the break.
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
  // Release also discards drag pixels not yet paid out, so nothing is left to turn the look later.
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
    mouseDrag_->PointerMove(kMousePointerId, ev.position);
    return;
  }
  const bool down = type == PointerEvent::Type::Down;
  Input::FeedMouseButton(ev.button, down);
  // The other buttons only change button state; the left one alone goes on as a pointer press.
  if (ev.button != 0) return;
  Input::FeedPointer(type, kMousePointerId, ev.position);
  if (down && dragEnabled_) {
    // Sweep and rectangle are worked out anew at each press, so a resize counts from the next
    // drag. At 1200 pixels wide, 3.6 / 1200 gives 0.003 axis-seconds per pixel.
    const Vec2 s = Input::screenSize();
    mouseDrag_->SetSweep(mouseFullSwipe / std::max(s.x, 1.0f));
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
  auto ease = [&](float value, float target, float rate) {
    if (target != 0.0f) {
      // Reversing snaps through zero, so a change of direction answers at once.
      if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
      // At rate 3 and a 0.02 s frame the value moves by 0.06, so a walk's 0.5 takes nine frames.
      return math::MoveTowards(value, target, rate * dt);
    }
    return math::MoveTowards(value, 0.0f, keyGravity * dt);
  };
  auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
  const bool forward = held(KeyCode::W, KeyCode::UpArrow);
  const bool back = held(KeyCode::S, KeyCode::DownArrow);
  // A second press of the forward key soon after the first runs until it is let go.
  sinceForwardTap_ += dt;
  if (Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow)) {
    // The timer starts at 1e9, so the first press is never a double tap; a second one 0.2 s later
    // is.
    tapRun_ = sinceForwardTap_ <= doubleTapSeconds;
    sinceForwardTap_ = 0.0f;
  }
  if (!forward) tapRun_ = false;
  const bool shift = held(KeyCode::LeftShift, KeyCode::RightShift);
  const float pace = (shift || tapRun_) ? keyRun : keyWalk;
  const float v = ((forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f)) * pace;
  const float turn = (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
                     (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
  const float side = (Input::GetKey(KeyCode::E) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::Q) ? 1.0f : 0.0f);
  // Easing from a walk up to a run (or back) follows the key's own rate.
  if (v != 0.0f && keyV_ != 0.0f && (v > 0.0f) == (keyV_ > 0.0f) && std::abs(keyV_) > std::abs(v)) {
    keyV_ = math::MoveTowards(keyV_, v, keyGravity * dt);
  } else {
    keyV_ = ease(keyV_, v, keySensitivity);
  }
  keyH_ = ease(keyH_, side, keySensitivity);
  // Turning answers quickly both ways: a released key stops the turn at once.
  if (keyTurn_ != 0.0f && turn != 0.0f && (keyTurn_ > 0.0f) != (turn > 0.0f)) keyTurn_ = 0.0f;
  keyTurn_ = math::MoveTowards(keyTurn_, turn, keyTurnSensitivity * dt);
  Input::SetDeviceAxis(InputAxis::Horizontal, Input::kKeyboard, keyH_);
  Input::SetDeviceAxis(InputAxis::Vertical, Input::kKeyboard, keyV_);
  // keyTurn_ itself stays within -1 and 1 and is scaled only here, so a fully held key reads 2.4,
  // above what a stick gives.
  Input::SetDeviceAxis(InputAxis::MouseX, Input::kKeyboard, keyTurn_ * keyTurnRate);
}

void InputSystem::UpdateGamepadAxes() {
  Vec2 left(0.0f), right(0.0f);
  // Raw y is negated so that a negative stick y gives a positive Vertical, as the forward key
  // does. Pads merge per component, and with no pads left zeros are sent, which clears the old
  // values.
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

void InputSystem::FixedStep(float step) { Input::FixedStep(step); }

void InputSystem::BeginFrame() {
  const float dt = Time::unscaledDeltaTime();
  // Must come first: keys fed since the last frame take effect here, and UpdateKeyboardAxes reads
  // them through GetKey and GetKeyDown.
  Input::BeginFrame(dt);
  UpdateKeyboardAxes(dt);
  UpdateGamepadAxes();
}

}  // namespace engine
