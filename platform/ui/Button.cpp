#include "platform/ui/Button.h"

#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"

namespace engine {

Image* Button::image() const { return GetComponent<Image>(); }

const Sprite* Button::sprite() const {
  const Image* img = image();
  return img ? img->sprite() : nullptr;
}

void Button::SetSprite(const Sprite* s) {
  if (Image* img = image()) img->SetSprite(s);
}

void Button::SetSprite(std::string_view name) { SetSprite(Sprites::Get(name)); }

void Button::SetColors(Color normal, Color pressed, Color disabled) {
  normal_ = normal;
  pressedTint_ = pressed;
  disabled_ = disabled;
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable_ || pressed_) return false;
  pressed_ = true;
  onDown.Invoke();
  return true;
}

bool Button::Release() {
  if (!pressed_) return false;
  pressed_ = false;
  onUp.Invoke();
  return true;
}

bool Button::Click() {
  if (!Press()) return false;
  Release();
  // A handler of the press may have switched the button off or greyed it out.
  if (isActiveAndEnabled() && interactable_) onClick.Invoke();
  return true;
}

void Button::OnPointerDown(const PointerEventData&) { Press(); }

void Button::OnPointerUp(const PointerEventData&, bool releasedOver) {
  if (!Release()) return;
  if (releasedOver && isActiveAndEnabled() && interactable_) onClick.Invoke();
}

Color Button::SubtreeTint() const {
  if (!interactable_) return disabled_;
  return pressed_ ? pressedTint_ : normal_;
}

// A held button that disappears is released, so whatever its press started stops.
void Button::OnDisable() { Release(); }

void Button::Fields(FieldList& f) { f.Add("interactable", interactable_); }

}  // namespace engine
