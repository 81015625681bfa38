#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeAreaModel.h"

namespace engine {

namespace {

constexpr int64_t kNoFinger = INT64_MIN;

KeyCode FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  }
  switch (sc) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

bool FromControllerButton(uint8_t b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::X;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      out = GamepadButton::Guide;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = GamepadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = GamepadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::DPadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::DPadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::DPadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::DPadRight;
      return true;
    default:
      return false;
  }
}

int FromMouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

float StickAxis(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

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
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;  // null for a pad known only by its events
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
  };
  std::vector<Entry> entries;
  Entry& Get(SDL_JoystickID id) {
    for (auto& e : entries) {
      if (e.id == id) return e;
    }
    entries.push_back({});
    entries.back().id = id;
    return entries.back();
  }
};

InputSystem::InputSystem() : mouseDrag_(std::make_unique<SwipeAreaModel>()), pad_(std::make_unique<Pad>()) {
  std::fill(std::begin(fingers_), std::end(fingers_), kNoFinger);
  pad_->entries.reserve(4);
}

InputSystem::~InputSystem() {
  for (auto& e : pad_->entries) {
    if (e.controller) SDL_GameControllerClose(e.controller);
  }
}

void InputSystem::EnableGamepads() {
  if (gamepadsEnabled_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Input: game controllers unavailable: ") + SDL_GetError());
    return;
  }
  gamepadsEnabled_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) OpenPad(i);
  }
}

void InputSystem::OpenPad(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("Input: could not open game controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  Pad::Entry& e = pad_->Get(id);
  if (e.controller && e.controller != c) SDL_GameControllerClose(e.controller);
  e.controller = c;
  const char* name = SDL_GameControllerName(c);
  Log::Info(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
  Input::FeedGamepadConnected(true);
}

void InputSystem::ClosePad(int32_t instanceId) {
  auto& v = pad_->entries;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->id != instanceId) continue;
    if (it->controller) SDL_GameControllerClose(it->controller);
    v.erase(it);
    Log::Info("Input: game controller disconnected");
    break;
  }
  // A pad pulled out mid-press must not leave its buttons held.
  if (v.empty()) {
    for (int b = 0; b < kGamepadButtonCount; ++b)
      Input::FeedGamepadButton(static_cast<GamepadButton>(b), false);
  }
  Input::FeedGamepadConnected(!v.empty());
}

int InputSystem::FingerPointer(int64_t fingerId, bool allocate) {
  for (int i = 0; i < 16; ++i) {
    if (fingers_[i] == fingerId) return i + 1;
  }
  if (!allocate) return -1;
  for (int i = 0; i < 16; ++i) {
    if (fingers_[i] == kNoFinger) {
      fingers_[i] = fingerId;
      return i + 1;
    }
  }
  return -1;  // more than 16 fingers: ignored
}

void InputSystem::ReleaseFinger(int64_t fingerId) {
  for (auto& f : fingers_) {
    if (f == fingerId) f = kNoFinger;
  }
}

void InputSystem::SetMouseDragRegion(Vec4 normalizedRect) { dragRegion_ = normalizedRect; }

void InputSystem::SetMouseDragEnabled(bool on) {
  dragEnabled_ = on;
  if (!on) mouseDrag_->Release();
}

void InputSystem::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) break;
      const KeyCode k = FromScancode(ev.key.keysym.scancode);
      if (k != KeyCode::None) Input::FeedKey(k, ev.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const int b = FromMouseButton(ev.button.button);
      if (b < 0) break;
      Input::FeedMouseButton(b, down);
      if (b != 0) break;
      const Vec2 p(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      Input::FeedPointer(down ? PointerEvent::Type::Down : PointerEvent::Type::Up, kMousePointerId, p);
      if (down && dragEnabled_) {
        const Vec2 s = Input::screenSize();
        mouseDrag_->SetRect(
            Vec4(dragRegion_.x * s.x, dragRegion_.y * s.y, dragRegion_.z * s.x, dragRegion_.w * s.y));
        mouseDrag_->PointerDown(kMousePointerId, p);
      } else if (!down) {
        mouseDrag_->PointerUp(kMousePointerId);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      Input::FeedPointer(PointerEvent::Type::Move, kMousePointerId, p);
      mouseDrag_->SetScale(mouseDragScale);
      mouseDrag_->PointerMove(kMousePointerId, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      float y = static_cast<float>(ev.wheel.y);
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      Input::FeedScroll(0.1f * y);  // a notch is a tenth of the axis
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 s = Input::screenSize();
      const Vec2 p(ev.tfinger.x * s.x, ev.tfinger.y * s.y);
      const int64_t finger = static_cast<int64_t>(ev.tfinger.fingerId);
      const int id = FingerPointer(finger, ev.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const auto type = ev.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : ev.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                  : PointerEvent::Type::Move;
      Input::FeedPointer(type, id, p);
      if (ev.type == SDL_FINGERUP) ReleaseFinger(finger);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(ev.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(ev.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (ev.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
      pad_->Get(ev.caxis.which).axes[ev.caxis.axis] = StickAxis(ev.caxis.value);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      pad_->Get(ev.cbutton.which);
      if (FromControllerButton(ev.cbutton.button, b)) {
        Input::FeedGamepadButton(b, ev.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
        Input::SetScreenSize(Vec2(static_cast<float>(ev.window.data1), static_cast<float>(ev.window.data2)));
      }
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
    const Vec2 l =
        DeadZone({e.axes[SDL_CONTROLLER_AXIS_LEFTX], -e.axes[SDL_CONTROLLER_AXIS_LEFTY]}, stickDeadZone);
    const Vec2 r =
        DeadZone({e.axes[SDL_CONTROLLER_AXIS_RIGHTX], -e.axes[SDL_CONTROLLER_AXIS_RIGHTY]}, stickDeadZone);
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
