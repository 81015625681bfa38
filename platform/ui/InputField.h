// InputField: a one-line text entry. A press focuses it (the platform's text input is
// switched on); typed text goes in at the caret up to characterLimit code points;
// Return, a press elsewhere or EndEdit() ends the edit and raises onEndEdit; Return
// also raises onSubmit and Escape onCancel, so a dialog can save or close on the keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class InputField : public UiElement {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;
  UiEvent<const std::string&> onCancel;

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when the text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int codepoints);  // 0: no limit
  const std::string& placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string_view p) { placeholder_.assign(p.data(), p.size()); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s; }
  Color textColor() const { return textColor_; }
  void SetTextColor(Color c) { textColor_ = c; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // A dialog's only field takes the keyboard as soon as the dialog shows.
  void SetFocusOnEnable(bool on) { focusOnEnable_ = on; }

  bool focused() const { return focused_; }
  void Focus();
  // Unfocuses and raises onEndEdit (nothing when not focused).
  void EndEdit();
  // Return and Escape: the edit ends, then onSubmit / onCancel.
  void Submit();
  void Cancel();
  // Caret position in code points from the start.
  int caret() const { return caret_; }
  void SetCaret(int codepoint);

  // What of a typed text a one-line field takes: control characters (a pasted newline
  // or tab) dropped, malformed bytes replaced by U+FFFD.
  static std::string Typable(std::string_view utf8);
  // Editing at the caret, as the keyboard does it.
  void InsertText(std::string_view utf8);
  void Backspace();
  void DeleteForward();
  // For scripts: focuses, replaces the text as typing would (limit applied, onValueChanged),
  // then ends the edit (onEndEdit).
  void Type(std::string_view text);

  bool HandlesPointer() const override { return true; }
  bool AcceptsPointer() const override { return interactable_; }
  void OnPointerDown(const PointerEventData& e) override;
  void Draw(UiDrawContext& ctx, const UiRect& rect) override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldList& f) override;

 private:
  void ApplyText(std::string_view text, bool notify);

  std::string text_;
  std::string placeholder_;
  int limit_ = 0;
  int caret_ = 0;
  float fontSize_ = 28.0f;
  bool focused_ = false;
  bool interactable_ = true;
  bool focusOnEnable_ = false;
  Color textColor_ = Color::Black();
};

}  // namespace engine
