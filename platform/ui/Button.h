// Button: a pressable widget. onDown is raised on press, onUp on release (wherever the
// pointer is), onClick on a release over the button that pressed it. A button that is
// not interactable ignores presses and looks greyed (its whole subtree is tinted). The
// picture is the sprite of the Image on the same entity.
#pragma once

#include <string_view>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Image;

class Button : public UiElement {
 public:
  UiEvent<> onClick;
  UiEvent<> onDown;
  UiEvent<> onUp;
  // A press while not interactable: the place to say why the button is greyed.
  UiEvent<> onRefused;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool pressed() const { return pressed_; }

  // The picture of the Image on this entity.
  Image* image() const;
  const Sprite* sprite() const;
  void SetSprite(const Sprite* sprite);
  void SetSprite(std::string_view name);

  // Tints multiplied into the subtree: normal, while held, and not interactable.
  void SetColors(Color normal, Color pressed, Color disabled);

  // For scripts and code: as a pointer would. Press and Click fail (return false, raise
  // nothing) when the button is not active-and-enabled or not interactable; Release
  // fails when it is not held.
  void OnRefusedPress() override { onRefused.Invoke(); }
  bool Press();
  bool Release();
  bool Click();

  bool HandlesPointer() const override { return true; }
  bool AcceptsPointer() const override { return interactable_; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&, bool releasedOver) override;
  Color SubtreeTint() const override;
  void OnDisable() override;
  void Fields(FieldList& f) override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Color normal_ = Color::White();
  Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_{0.55f, 0.55f, 0.55f, 0.6f};
};

}  // namespace engine
