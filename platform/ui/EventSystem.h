// EventSystem: routes pointers (the mouse and any number of fingers, each with its own
// id) to the widgets. A press goes to the topmost pointer-blocking widget under it (or
// the nearest handler above that in its hierarchy) if it accepts presses now; the press
// then belongs to that widget until released: drags go to it, and a release elsewhere
// is no click. Text input and editing keys go to the focused InputField.
//
// The app passes input events to HandleEvent; tests and scripts call PointerDown /
// PointerMove / PointerUp directly (events are handled at once).
#pragma once

#include <array>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class InputField;
class UiElement;

// Window pixels, or units of the reference canvas (1280x720 matched by height).
enum class PointerSpace { Window, Canvas };

class EventSystem : public EngineSystem {
 public:
  static constexpr int kMousePointerId = 0;             // the same id the input module gives the mouse
  static constexpr int kMaxPointers = kMaxFingers + 1;  // every finger and the mouse

  EventSystem();
  ~EventSystem() override;
  // The event system most recently created and still alive (null if none).
  static EventSystem* Current();

  // True when the UI used the event (a press on a widget, text for a focused field).
  bool HandleEvent(const InputEvent& event);

  // True when a widget took the press.
  bool PointerDown(int pointerId, float x, float y, PointerSpace space = PointerSpace::Window);
  void PointerMove(int pointerId, float x, float y, PointerSpace space = PointerSpace::Window);
  void PointerUp(int pointerId, float x, float y, PointerSpace space = PointerSpace::Window);
  // Releases every held pointer (no clicks), e.g. when the window loses focus.
  void CancelAll();

  // The topmost pointer-blocking widget at a window point, and the handler a press
  // there would go to (null when none or it does not accept presses now).
  UiElement* RaycastTop(Vec2 screenPoint);
  UiElement* PressTargetAt(Vec2 screenPoint);
  // The widget holding a pointer, if any.
  UiElement* PressedBy(int pointerId) const;
  bool IsPointerOverUi(Vec2 screenPoint);

  InputField* focused() const;
  void SetFocus(InputField* field);

  void BeginFrame() override;

  struct HitTarget {
    UiElement* element;
    UiRect rect;
  };

 private:
  struct Pointer {
    int id = -1;
    Ref<UiElement> target;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
  };
  Pointer* Find(int pointerId);
  Pointer* Allocate(int pointerId);
  static Vec2 ToWindow(float x, float y, PointerSpace space);
  void CollectTargets();
  bool HandleKey(KeyCode key);
  bool HandleKeyDown(const InputEvent& ev);
  void RepeatHeldKey();

  // Editing keys repeat at one rate everywhere, whatever the system's own repeat (off
  // on some displays, slow on others): after kRepeatDelay, every kRepeatInterval.
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.04f;
  KeyCode heldKey_ = KeyCode::None;
  float heldFor_ = 0.0f;
  int repeatsDone_ = 0;

  std::array<Pointer, kMaxPointers> pointers_{};
  Ref<InputField> focused_;
  std::vector<Canvas*> canvases_;
  std::vector<HitTarget> targets_;  // pointer-blocking widgets in draw order
};

}  // namespace engine
