/*
 * Keeps a UTF-8 string with a caret counted in code points, and edits, focuses and draws it.
 * Whole-text changes go through ApplyText, which applies the limit and reports real changes; the
 * caret edits change the string directly, turning code points into byte offsets first. Focus and
 * EndEdit keep the field's own flag and the EventSystem in step, and Submit, Cancel, Type and
 * OnDisable all finish through EndEdit. Listeners run synchronously, inside the call that made the
 * change.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace engine {

void InputField::ApplyText(std::string_view text, bool notify) {
  std::string_view kept = limit_ > 0 ? utf8::Prefix(text, limit_) : text;
  const bool changed = kept != text_;
  text_.assign(kept.data(), kept.size());
  // The old caret may lie past a shorter text. Listeners below see this clamped caret; SetText and
  // Type move it to the end only afterwards.
  caret_ = std::clamp(caret_, 0, utf8::Length(text_));
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view text) {
  ApplyText(text, true);
  caret_ = utf8::Length(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  ApplyText(text, false);
  caret_ = utf8::Length(text_);
}

void InputField::SetCharacterLimit(int limit) {
  limit_ = std::max(0, limit);
  // Passes a copy because ApplyText overwrites text_ while working from the view it was given.
  // Text over the new limit is cut at once.
  ApplyText(std::string(text_), true);
}

void InputField::Focus() {
  if (focused_ || !isActiveAndEnabled() || !interactable_) return;
  focused_ = true;
  caret_ = utf8::Length(text_);
  if (EventSystem* es = EventSystem::Current()) es->SetFocus(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before anything is called, so an EndEdit that comes back in from a listener, for
  // example by hiding the field, returns at once and onEndEdit is raised only once.
  focused_ = false;
  // Focus that has already moved to another element is left alone.
  if (EventSystem* es = EventSystem::Current(); es && es->focused() == this) es->SetFocus(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::Submit() {
  if (!focused_) return;
  EndEdit();
  onSubmit.Invoke(text_);
}

void InputField::Cancel() {
  if (!focused_) return;
  // The edited text is kept, not rolled back; a listener that wants the old value must restore it.
  EndEdit();
  onCancel.Invoke(text_);
}

void InputField::SetCaret(int cp) { caret_ = std::clamp(cp, 0, utf8::Length(text_)); }

std::string InputField::Typable(std::string_view utf8Text) {
  std::string clean;
  for (size_t i = 0; i < utf8Text.size();) {
    const uint32_t cp = utf8::Decode(utf8Text, i);
    if (cp < 0x20 || cp == 0x7F) continue;
    utf8::Append(clean, cp);
  }
  return clean;
}

void InputField::InsertText(std::string_view utf8Text) {
  if (utf8Text.empty()) return;
  int room = limit_ > 0 ? limit_ - utf8::Length(text_) : utf8::Length(utf8Text);
  if (room <= 0) return;
  const std::string typable = Typable(utf8Text);
  // Cut after filtering, so dropped characters use up no room: with room for 2, "a", a newline and
  // "bc" insert "ab".
  const std::string_view clean = utf8::Prefix(typable, room);
  if (clean.empty()) return;
  text_.insert(utf8::Offset(text_, caret_), clean);
  caret_ += utf8::Length(clean);
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (caret_ <= 0) return;
  // A code point may take several bytes. In "aé" with the caret at 2, the offsets are 1 and 3, so
  // both bytes of the "é" go.
  const size_t a = utf8::Offset(text_, caret_ - 1), b = utf8::Offset(text_, caret_);
  text_.erase(a, b - a);
  --caret_;
  onValueChanged.Invoke(text_);
}

void InputField::DeleteForward() {
  if (caret_ >= utf8::Length(text_)) return;
  const size_t a = utf8::Offset(text_, caret_), b = utf8::Offset(text_, caret_ + 1);
  text_.erase(a, b - a);
  onValueChanged.Invoke(text_);
}

void InputField::Type(std::string_view text) {
  // When Focus refuses, as on a disabled field, the text is still replaced but EndEdit then raises
  // nothing.
  Focus();
  ApplyText(text, true);
  caret_ = utf8::Length(text_);
  EndEdit();
}

void InputField::OnPointerDown(const PointerEventData&) { Focus(); }

void InputField::OnEnable() {
  if (focusOnEnable_) Focus();
}

void InputField::OnDisable() { EndEdit(); }

void InputField::Draw(UiDrawContext& ctx, const UiRect& r) {
  if (r.empty()) return;
  const float pad = 12.0f * ctx.scale;
  const UiRect inner{r.x + pad, r.y, std::max(0.0f, r.w - 2 * pad), r.h};
  const TextStyle st{std::max(1, static_cast<int>(std::lround(fontSize_ * ctx.scale))), false, 1.0f};
  ctx.list.PushClip(r);
  const bool showPlaceholder = text_.empty() && !focused_;
  const std::string_view shown = showPlaceholder ? std::string_view(placeholder_) : std::string_view(text_);
  const Color color = (showPlaceholder ? textColor_.WithAlpha(textColor_.a * 0.45f) : textColor_) * ctx.tint;
  // Keep the caret in view: once the text is wider than the field, show its end.
  const float caretX = TextLayout::LineWidth(utf8::Prefix(text_, caret_), st);
  // With the caret at 350 in an inner width of 300, the text moves left by 50 and the caret sits
  // on the right edge. Moving the caret back to the start brings the shift to 0.
  const float shift = std::max(0.0f, caretX - inner.w);
  const UiRect textRect{inner.x - shift, inner.y, std::max(inner.w, inner.w + shift + 1), inner.h};
  TextLayout::Draw(ctx.list, shown, textRect, st, TextAlign::MiddleLeft, false, color);
  // Blinks once per unit of time: at 2.3 the caret shows, at 2.7 it doesn't.
  if (focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.55) {
    const float h = st.pixelSize * 1.1f;
    const float x = std::round(inner.x + caretX - shift);
    ctx.list.AddRect({x, r.center().y - h * 0.5f, std::max(1.0f, ctx.scale * 2), h}, textColor_ * ctx.tint);
  }
  // Pairs with PushClip above; a return added between them would leave the clip on for whatever is
  // drawn next.
  ctx.list.PopClip();
}

void InputField::Fields(FieldList& f) {
  f.Add("text", text_);
  f.Add("focused", focused_);
}

}  // namespace engine
