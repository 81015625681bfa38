/*
 * Collects raw device events and turns them into the steady per-frame view the game reads. Button,
 * pointer and scroll feeds go to pending buffers, and BeginFrame publishes them, so what the game
 * sees holds still until the next call. Device axis values, settings and overrides skip those
 * buffers and apply at once. Axes are mixed on request from device values and registered sources,
 * and actions are names bound to keys or gamepad buttons. The state belongs to the current engine
 * context.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/input/AxisSource.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

template <int N>
struct Buttons {
  std::array<bool, N> held{}, down{}, up{};
  std::array<bool, N> pendingHeld{}, pendingDown{}, pendingUp{};
  // Whether any went down this frame: most frames none did, and actions are asked for
  // by name many times a frame.
  bool anyDown = false, pendingAnyDown = false;
  // Edges are recorded against pendingHeld, so key repeat makes no new press. A press and release
  // between two Rolls leaves down and up both true with held false, so a quick tap is not lost.
  void Feed(int i, bool isDown) {
    if (i < 0 || i >= N) return;
    if (isDown && !pendingHeld[static_cast<size_t>(i)]) {
      pendingDown[static_cast<size_t>(i)] = true;
      pendingAnyDown = true;
    }
    if (!isDown && pendingHeld[static_cast<size_t>(i)]) pendingUp[static_cast<size_t>(i)] = true;
    pendingHeld[static_cast<size_t>(i)] = isDown;
  }
  // pendingHeld is kept, unlike the edges: a button that stays down need not be fed again.
  void Roll() {
    held = pendingHeld;
    down = pendingDown;
    up = pendingUp;
    anyDown = pendingAnyDown;
    pendingAnyDown = false;
    pendingDown.fill(false);
    pendingUp.fill(false);
  }
  bool Held(int i) const { return i >= 0 && i < N && held[static_cast<size_t>(i)]; }
  bool Down(int i) const { return i >= 0 && i < N && down[static_cast<size_t>(i)]; }
  bool Up(int i) const { return i >= 0 && i < N && up[static_cast<size_t>(i)]; }
};

struct Binding {
  std::string action;
  bool key;  // else a gamepad button
  int code;
};

struct State {
  Buttons<kKeyCodeCount> keys;
  Buttons<kGamepadButtonCount> pad;
  Buttons<kMouseButtons> mouse;
  // Values stay until set again; BeginFrame rewrites just the mouse's scroll entry.
  float device[Input::kDeviceCount][kInputAxisCount] = {};
  bool hasOverride[kInputAxisCount] = {};
  float overrideValue[kInputAxisCount] = {};
  // Not owned; each source removes itself when destroyed.
  std::vector<AxisSource*> sources;
  // The first entry is the mouse, which mousePosition() and the clean-up in BeginFrame rely on.
  std::vector<PointerState> pointers;
  std::vector<PointerEvent> events;
  std::vector<PointerEvent> pending;
  float pendingScroll = 0.0f;
  Vec2 screen{1280.0f, 720.0f};
  bool gamepad = false;
  bool keyboardInUse = false;
  float lookSensitivity = 1.0f;
  bool invertLook = false;
  float joystickDeadZone = 0.1f;
  std::vector<Binding> bindings;
  std::vector<std::string> warned;

  State() {
    sources.reserve(16);
    pointers.reserve(16);
    events.reserve(64);
    pending.reserve(64);
    Clear();
  }
  // Leaves sources and screen alone: live sources registered in their constructor and would not do
  // so a second time.
  void Clear() {
    keys = {};
    pad = {};
    mouse = {};
    for (auto& d : device) std::fill(std::begin(d), std::end(d), 0.0f);
    std::fill(std::begin(hasOverride), std::end(hasOverride), false);
    pointers.clear();
    pointers.push_back({kMousePointerId, Vec2(0.0f), false});
    events.clear();
    pending.clear();
    pendingScroll = 0.0f;
    gamepad = false;
    keyboardInUse = false;
    lookSensitivity = 1.0f;
    invertLook = false;
    joystickDeadZone = 0.1f;
    warned.clear();
    bindings.clear();
    auto key = [this](const char* a, KeyCode k) { bindings.push_back({a, true, static_cast<int>(k)}); };
    auto btn = [this](const char* a, GamepadButton b) {
      bindings.push_back({a, false, static_cast<int>(b)});
    };
    // Some inputs serve two actions: gamepad A triggers both Jump and Submit, and Escape both
    // Cancel and Pause.
    key("Jump", KeyCode::Space), btn("Jump", GamepadButton::A);
    key("Fire1", KeyCode::LeftControl), btn("Fire1", GamepadButton::X);
    key("Fire2", KeyCode::LeftAlt), btn("Fire2", GamepadButton::B);
    key("Fire3", KeyCode::LeftShift), btn("Fire3", GamepadButton::Y);
    key("Submit", KeyCode::Return), btn("Submit", GamepadButton::A);
    key("Cancel", KeyCode::Escape), btn("Cancel", GamepadButton::B);
    key("Pause", KeyCode::Escape), btn("Pause", GamepadButton::Start);
  }
};

State& S() { return EngineContext::Current().Get<State>(); }

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

// The look axes carry rates: a fast drag or a turning key may pass 1.
float Limit(int axis, float v) {
  const bool look =
      axis == static_cast<int>(InputAxis::MouseX) || axis == static_cast<int>(InputAxis::MouseY);
  return look ? std::clamp(v, -Input::kMaxLookRate, Input::kMaxLookRate) : Clamp1(v);
}

PointerState* FindPointer(int id) {
  for (auto& p : S().pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

template <class Pred>
bool AnyBinding(std::string_view action, Pred pred) {
  for (const auto& b : S().bindings) {
    if (b.action == action && pred(b)) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- axes

float Input::GetAxis(std::string_view name) {
  InputAxis axis;
  if (!ParseInputAxis(name, axis)) {
    auto& w = S().warned;
    // A name is logged once; asking every frame would flood the log.
    if (std::find(w.begin(), w.end(), name) == w.end()) {
      w.emplace_back(name);
      Log::Warning("Input: no axis \"" + std::string(name) + "\"");
    }
    return 0.0f;
  }
  return GetAxis(axis);
}

float Input::GetAxis(InputAxis axis) {
  const int a = static_cast<int>(axis);
  if (a < 0 || a >= kInputAxisCount) return 0.0f;
  State& s = S();
  // An override is returned as stored, past look sensitivity and inversion.
  if (s.hasOverride[a]) return s.overrideValue[a];
  float best = 0.0f;
  auto take = [&best](float v) {
    // Largest magnitude wins, sign kept: 0.4 and -0.7 give -0.7. On a tie the earlier value stays,
    // so devices come before sources.
    if (std::abs(v) > std::abs(best)) best = v;
  };
  for (int d = 0; d < kDeviceCount; ++d) take(s.device[d][a]);
  for (AxisSource* src : s.sources) take(src->AxisValue(axis));
  if (axis == InputAxis::MouseX || axis == InputAxis::MouseY) {
    best *= s.lookSensitivity;
    if (axis == InputAxis::MouseY && s.invertLook) best = -best;
  }
  return Limit(a, best);
}

void Input::SetLookSensitivity(float scale) {
  S().lookSensitivity = std::isfinite(scale) ? std::clamp(scale, 0.0f, 10.0f) : 1.0f;
}

float Input::lookSensitivity() { return S().lookSensitivity; }

void Input::SetInvertLook(bool on) { S().invertLook = on; }

bool Input::invertLook() { return S().invertLook; }

void Input::SetJoystickDeadZone(float fraction) {
  S().joystickDeadZone = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 0.9f) : 0.1f;
}

float Input::joystickDeadZone() { return S().joystickDeadZone; }

bool Input::SetAxisOverride(std::string_view name, float value) {
  InputAxis axis;
  if (!ParseInputAxis(name, axis)) return false;
  const int a = static_cast<int>(axis);
  S().hasOverride[a] = true;
  // Overrides are held to -1 to 1 on the look axes too: 3 is stored as 1.
  S().overrideValue[a] = std::isfinite(value) ? Clamp1(value) : 0.0f;
  return true;
}

void Input::ClearAxisOverride(std::string_view name) {
  InputAxis axis;
  if (ParseInputAxis(name, axis)) S().hasOverride[static_cast<int>(axis)] = false;
}

void Input::ClearOverrides() { std::fill(std::begin(S().hasOverride), std::end(S().hasOverride), false); }

bool Input::HasOverride(InputAxis axis) {
  const int a = static_cast<int>(axis);
  return a >= 0 && a < kInputAxisCount && S().hasOverride[a];
}

// ---------------------------------------------------------------- buttons

bool Input::GetKey(KeyCode key) { return S().keys.Held(static_cast<int>(key)); }
bool Input::GetKeyDown(KeyCode key) { return S().keys.Down(static_cast<int>(key)); }
bool Input::GetKeyUp(KeyCode key) { return S().keys.Up(static_cast<int>(key)); }
bool Input::GetGamepadButton(GamepadButton b) { return S().pad.Held(static_cast<int>(b)); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return S().pad.Down(static_cast<int>(b)); }

bool Input::GetAction(std::string_view action) {
  return AnyBinding(action,
                    [](const Binding& b) { return b.key ? S().keys.Held(b.code) : S().pad.Held(b.code); });
}

bool Input::GetActionDown(std::string_view action) {
  if (!S().keys.anyDown && !S().pad.anyDown) return false;
  return AnyBinding(action,
                    [](const Binding& b) { return b.key ? S().keys.Down(b.code) : S().pad.Down(b.code); });
}

// With Jump on Space and gamepad A, releasing Space while A is held gives false; releasing A later
// gives true.
bool Input::GetActionUp(std::string_view action) {
  // Released this frame, and not still held through another binding.
  return AnyBinding(action,
                    [](const Binding& b) { return b.key ? S().keys.Up(b.code) : S().pad.Up(b.code); }) &&
         !GetAction(action);
}

// Returns the first key bound, so a default binding wins over one added later unless it is cleared
// first.
KeyCode Input::ActionKey(std::string_view action) {
  for (const Binding& b : S().bindings) {
    if (b.key && b.action == action) return static_cast<KeyCode>(b.code);
  }
  return KeyCode::None;
}

bool Input::keyboardInUse() { return S().keyboardInUse; }

// Adds to the existing bindings; to replace them, call ClearActionBindings first.
void Input::BindAction(std::string_view action, KeyCode key) {
  S().bindings.push_back({std::string(action), true, static_cast<int>(key)});
}

void Input::BindAction(std::string_view action, GamepadButton button) {
  S().bindings.push_back({std::string(action), false, static_cast<int>(button)});
}

void Input::ClearActionBindings(std::string_view action) {
  auto& b = S().bindings;
  b.erase(std::remove_if(b.begin(), b.end(), [&](const Binding& x) { return x.action == action; }), b.end());
}

// ---------------------------------------------------------------- pointers

const std::vector<PointerState>& Input::pointers() { return S().pointers; }
// The result points into the live list, which BeginFrame may grow or shrink, so it must not be
// kept across frames.
const PointerState* Input::GetPointer(int id) { return FindPointer(id); }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().events; }
Vec2 Input::mousePosition() { return S().pointers.front().position; }
bool Input::GetMouseButton(int button) { return S().mouse.Held(button); }
bool Input::GetMouseButtonDown(int button) { return S().mouse.Down(button); }
Vec2 Input::screenSize() { return S().screen; }
bool Input::gamepadConnected() { return S().gamepad; }

// ---------------------------------------------------------------- sources

void Input::Register(AxisSource* source) {
  auto& v = S().sources;
  // A source listed twice would be ticked twice a frame.
  if (source && std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void Input::Unregister(AxisSource* source) {
  auto& v = S().sources;
  v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

// ---------------------------------------------------------------- feeding

void Input::FeedKey(KeyCode key, bool down) {
  S().keys.Feed(static_cast<int>(key), down);
  if (down) S().keyboardInUse = true;
}
void Input::FeedGamepadButton(GamepadButton b, bool down) { S().pad.Feed(static_cast<int>(b), down); }
void Input::FeedGamepadConnected(bool connected) { S().gamepad = connected; }
void Input::FeedMouseButton(int button, bool down) { S().mouse.Feed(button, down); }

// Queues the event; its delta and the pointer list are filled in by BeginFrame. Mouse buttons are
// fed separately through FeedMouseButton.
void Input::FeedPointer(PointerEvent::Type type, int id, Vec2 position) {
  PointerEvent e;
  e.type = type;
  e.id = id;
  e.position = position;
  S().pending.push_back(e);
  // A finger on the screen means a touch device; a mouse press, a desk.
  if (type == PointerEvent::Type::Down) S().keyboardInUse = id == kMousePointerId;
}

void Input::FeedScroll(float amount) {
  // Scroll adds up until BeginFrame; one NaN would spoil the whole sum.
  if (std::isfinite(amount)) S().pendingScroll += amount;
}

void Input::SetScreenSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) S().screen = size;
}

void Input::SetDeviceAxis(InputAxis axis, int device, float value) {
  const int a = static_cast<int>(axis);
  if (a < 0 || a >= kInputAxisCount || device < 0 || device >= kDeviceCount) return;
  S().device[device][a] = std::isfinite(value) ? Limit(a, value) : 0.0f;
}

// Call once per frame before anything reads input: a second call would wipe the press and release
// edges. Sources tick last, so they see this frame's buttons and pointer events.
void Input::BeginFrame(float unscaledDelta) {
  State& s = S();
  s.keys.Roll();
  s.pad.Roll();
  s.mouse.Roll();
  // Scroll beyond 1 is dropped, not carried over: a queued 3 reads as 1 now and, with no new
  // scroll, 0 next frame.
  s.device[kMouse][static_cast<int>(InputAxis::ScrollWheel)] = Clamp1(s.pendingScroll);
  s.pendingScroll = 0.0f;

  s.events.clear();
  for (PointerEvent e : s.pending) {
    // Looked up again for each event, since adding a pointer may move the list in memory.
    PointerState* p = FindPointer(e.id);
    if (!p) {
      // Starting at the event's own position gives a new finger a delta of zero instead of a jump.
      s.pointers.push_back({e.id, e.position, false});
      p = &s.pointers.back();
    }
    // Measured from the pointer's previous event, so deltas add up: a mouse at x 10 fed 15 then 18
    // yields 5 and 3.
    e.delta = e.position - p->position;
    p->position = e.position;
    if (e.type == PointerEvent::Type::Down) p->down = true;
    // A finger that lands and lifts within one frame is dropped from the list below, so its tap
    // shows up in the events alone.
    if (e.type == PointerEvent::Type::Up) p->down = false;
    s.events.push_back(e);
  }
  s.pending.clear();
  // Lifted fingers leave the list; the mouse stays (it still has a position).
  s.pointers.erase(
      std::remove_if(s.pointers.begin() + 1, s.pointers.end(), [](const PointerState& p) { return !p.down; }),
      s.pointers.end());

  // Indexed because a Tick may create a source; the list then grows, which would break iterators,
  // and the newcomer ticks in this same pass.
  for (size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->Tick(unscaledDelta);
}

void Input::FixedStep(float step) {
  State& s = S();
  for (size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->FixedTick(step);
}

// Brings back default bindings and settings, dropping added bindings, overrides and held buttons.
void Input::Reset() { S().Clear(); }

}  // namespace engine
