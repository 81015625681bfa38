/*
 * Turns input events into calls on widgets and on the focused InputField. Each pointer query
 * rebuilds the list of blocking widgets, searches it from the top, and climbs from the hit to a
 * widget that handles presses. A press fills a slot in pointers_, which later moves and the
 * release look up by id. Keys and text go to focused_ instead, and BeginFrame must run every frame
 * for held editing keys to repeat.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/sdl/TextInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {
struct CurrentEventSystem {
  EventSystem* value = nullptr;
};
// The slot lives in the current EngineContext, so each context has its own current event system.
EventSystem*& CurrentSlot() { return EngineContext::Current().Get<CurrentEventSystem>().value; }

// Gathers the pointer-blocking widgets in draw order, with their rects.
class TargetVisitor : public UiTreeVisitor {
 public:
  explicit TargetVisitor(std::vector<EventSystem::HitTarget>& out) : out_(out) {}
  bool Enter(Entity& entity, Canvas&, const UiRect& rect) override {
    for (const auto& c : entity.components()) {
      auto* el = dynamic_cast<UiElement*>(c.get());
      // Disabled widgets are left out here, so they neither take a press nor shield what lies
      // beneath them.
      if (el && el->isActiveAndEnabled() && el->raycastTarget()) out_.push_back({el, rect});
    }
    return true;
  }

 private:
  std::vector<EventSystem::HitTarget>& out_;
};

// The widget that handles a press on `hit`: itself, another widget on its entity, or
// the nearest one up its hierarchy.
UiElement* HandlerFor(UiElement* hit) {
  if (!hit) return nullptr;
  if (hit->HandlesPointer()) return hit;
  for (Entity* e = &hit->entity(); e; e = e->parent()) {
    for (const auto& c : e->components()) {
      auto* el = dynamic_cast<UiElement*>(c.get());
      if (el && el->isActiveAndEnabled() && el->HandlesPointer()) return el;
    }
    // Tested after the entity's own widgets, so a handler on the canvas entity still counts but
    // nothing above it does.
    if (e->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerEventData Data(int id, Vec2 pos, Vec2 press, Vec2 delta) { return {id, pos, press, delta}; }
}  // namespace

EventSystem::EventSystem() { CurrentSlot() = this; }

EventSystem::~EventSystem() {
  // A newer system may hold the slot by now; only the holder clears it.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

EventSystem* EventSystem::Current() { return CurrentSlot(); }

Vec2 EventSystem::ToWindow(float x, float y, PointerSpace space) {
  return space == PointerSpace::Canvas ? UiScreen::CanvasToScreen({x, y}) : Vec2(x, y);
}

// Runs on every raycast, so hits follow the widgets as they are now. The two vectors are members
// so that their storage is reused.
void EventSystem::CollectTargets() {
  targets_.clear();
  Canvas::CollectSorted(canvases_);
  TargetVisitor v(targets_);
  UiTree::Walk(canvases_, v);
}

UiElement* EventSystem::RaycastTop(Vec2 p) {
  CollectTargets();
  // Backwards, because the widget drawn last lies on top. The decrement inside the test lets the
  // unsigned index stop at zero, also for an empty list.
  for (size_t i = targets_.size(); i-- > 0;) {
    if (targets_[i].element->HitTest(p, targets_[i].rect)) return targets_[i].element;
  }
  return nullptr;
}

UiElement* EventSystem::PressTargetAt(Vec2 p) {
  UiElement* h = HandlerFor(RaycastTop(p));
  return h && h->AcceptsPointer() ? h : nullptr;
}

bool EventSystem::IsPointerOverUi(Vec2 p) { return RaycastTop(p) != nullptr; }

UiElement* EventSystem::PressedBy(int pointerId) const {
  for (const Pointer& ptr : pointers_) {
    if (ptr.id == pointerId) return ptr.target.Get();
  }
  return nullptr;
}

EventSystem::Pointer* EventSystem::Find(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

EventSystem::Pointer* EventSystem::Allocate(int id) {
  for (Pointer& p : pointers_) {
    // A slot whose target reference has gone null counts as free, even before BeginFrame resets
    // it.
    if (p.id < 0 || !p.target) {
      p = Pointer{};
      p.id = id;
      return &p;
    }
  }
  return nullptr;
}

bool EventSystem::PointerDown(int id, float x, float y, PointerSpace space) {
  const Vec2 pos = ToWindow(x, y, space);
  // A second down without an up (a lost event) first ends the old press, without a click.
  if (Pointer* old = Find(id)) {
    if (UiElement* t = old->target.Get(); t && t->isActiveAndEnabled()) {
      t->OnPointerUp(Data(id, old->position, old->pressPosition, Vec2(0)), false);
    }
    *old = Pointer{};
  }
  UiElement* under = HandlerFor(RaycastTop(pos));
  UiElement* target = under && under->AcceptsPointer() ? under : nullptr;
  // A press anywhere but on the focused field ends its editing, including one on empty space or on
  // a widget that refuses it.
  if (InputField* f = focused_.Get(); f && static_cast<UiElement*>(f) != target) f->EndEdit();
  if (under && !target) under->OnRefusedPress();
  if (!target) return false;
  Pointer* p = Allocate(id);
  if (!p) return false;
  // The slot is filled before the callback, so PressedBy already names the target inside
  // OnPointerDown.
  p->target = target;
  p->position = p->pressPosition = pos;
  target->OnPointerDown(Data(id, pos, pos, Vec2(0)));
  return true;
}

void EventSystem::PointerMove(int id, float x, float y, PointerSpace space) {
  Pointer* p = Find(id);
  if (!p) return;
  const Vec2 pos = ToWindow(x, y, space);
  const Vec2 delta = pos - p->position;
  p->position = pos;
  if (UiElement* t = p->target.Get(); t && t->isActiveAndEnabled()) {
    t->OnPointerDrag(Data(id, pos, p->pressPosition, delta));
  }
}

void EventSystem::PointerUp(int id, float x, float y, PointerSpace space) {
  Pointer* p = Find(id);
  if (!p) return;
  const Vec2 pos = ToWindow(x, y, space);
  const Vec2 delta = pos - p->position;
  const Vec2 press = p->pressPosition;
  // The target is copied and the slot freed before the widget is called, so a callback that
  // presses or cancels again does not meet the finished press.
  Ref<UiElement> target = p->target;
  *p = Pointer{};
  UiElement* t = target.Get();
  if (!t || !t->isActiveAndEnabled()) return;
  // Climbs to the handler just as the press did, so letting go over a plain child of a button
  // still counts as being over the button.
  const bool over = HandlerFor(RaycastTop(pos)) == t;
  t->OnPointerUp(Data(id, pos, press, delta), over);
}

void EventSystem::CancelAll() {
  for (Pointer& p : pointers_) {
    if (p.id < 0) continue;
    Ref<UiElement> target = p.target;
    const PointerEventData d = Data(p.id, p.position, p.pressPosition, Vec2(0));
    p = Pointer{};
    if (UiElement* t = target.Get(); t && t->isActiveAndEnabled()) t->OnPointerUp(d, false);
  }
}

InputField* EventSystem::focused() const { return focused_.Get(); }

// focused_ changes before either field is told, so a nested call with the same field returns at
// once. Passing null ends the old field's editing and turns text input off.
void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused_.Get();
  if (old == field) return;
  focused_ = field;
  if (old && old->focused()) old->EndEdit();
  if (field && !field->focused()) field->Focus();
  SetTextInputActive(field != nullptr);
}

void EventSystem::BeginFrame() {
  for (Pointer& p : pointers_) {
    if (p.id >= 0 && !p.target) p = Pointer{};
  }
  RepeatHeldKey();
}

namespace {
bool Repeats(KeyCode key) {
  return key == KeyCode::Backspace || key == KeyCode::Delete || key == KeyCode::LeftArrow ||
         key == KeyCode::RightArrow;
}
}  // namespace

bool EventSystem::HandleKeyDown(const InputEvent& ev) {
  if (!focused_.Get()) return false;
  // The system's repeats are dropped for the keys we repeat ourselves.
  if (Repeats(ev.key)) {
    // Reported as used although nothing happens, so the system's repeat does not reach other
    // listeners.
    if (ev.repeat) return true;
    heldKey_ = ev.key;
    heldFor_ = 0.0f;
    repeatsDone_ = 0;
  }
  return HandleKey(ev.key);
}

void EventSystem::RepeatHeldKey() {
  if (heldKey_ == KeyCode::None) return;
  if (!focused_.Get()) {
    heldKey_ = KeyCode::None;
    return;
  }
  heldFor_ += Time::unscaledDeltaTime();
  // Whole repeats due by now, so the rate does not depend on the frame rate.
  const int due =
      heldFor_ < kRepeatDelay ? 0 : 1 + static_cast<int>((heldFor_ - kRepeatDelay) / kRepeatInterval);
  // Held for 0.5 s, the key is due 1 + floor(0.1 / 0.04) = 3 repeats; if one was done before, two
  // run now. HandleKey looks the focus up each time, so repeats after the field lost it do
  // nothing.
  for (; repeatsDone_ < due; ++repeatsDone_) HandleKey(heldKey_);
}

bool EventSystem::HandleKey(KeyCode key) {
  InputField* f = focused_.Get();
  if (!f) return false;
  switch (key) {
    case KeyCode::Backspace:
      f->Backspace();
      break;
    case KeyCode::Delete:
      f->DeleteForward();
      break;
    case KeyCode::LeftArrow:
      // This may pass -1, and the right arrow and End may pass a position beyond the text;
      // limiting it is left to SetCaret.
      f->SetCaret(f->caret() - 1);
      break;
    case KeyCode::RightArrow:
      f->SetCaret(f->caret() + 1);
      break;
    case KeyCode::Home:
      f->SetCaret(0);
      break;
    case KeyCode::End:
      f->SetCaret(1 << 30);
      break;
    case KeyCode::Return:
      f->Submit();
      break;
    case KeyCode::Escape:
      f->Cancel();
      break;
    default:
      break;
  }
  // Keys without an editing action also count as used, so typing in a field does not trigger
  // shortcuts elsewhere.
  return true;
}

bool EventSystem::HandleEvent(const InputEvent& ev) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case T::PointerDown:
      if (ev.button != 0) return false;
      PointerDown(ev.pointer, ev.position.x, ev.position.y);
      // Answers whether any blocking widget lies there, not whether one took the press, so a press
      // on a plain panel or a refusing button is still kept from the game.
      return IsPointerOverUi(ev.position);
    case T::PointerMove:
      // Moves of a pointer that holds no widget are passed on.
      if (!Find(ev.pointer)) return false;
      PointerMove(ev.pointer, ev.position.x, ev.position.y);
      return true;
    case T::PointerUp: {
      if (ev.button != 0 || !Find(ev.pointer)) return false;
      PointerUp(ev.pointer, ev.position.x, ev.position.y);
      return true;
    }
    case T::Text:
      if (InputField* f = focused_.Get()) {
        f->InsertText(ev.text);
        return true;
      }
      return false;
    case T::KeyDown:
      return HandleKeyDown(ev);
    case T::KeyUp:
      if (ev.key == heldKey_) heldKey_ = KeyCode::None;
      return focused_.Get() != nullptr;
    case T::FocusLost:
      heldKey_ = KeyCode::None;
      CancelAll();
      // Reported as unused, so others can react to the lost focus too.
      return false;
    default:
      return false;
  }
}

}  // namespace engine
