// Text: a UTF-8 label. The string is kept and drawn exactly as set, leading and trailing
// spaces included. Font size is in canvas units (pixels at the 1280x720 reference);
// glyphs are rasterised at the on-screen size, so text stays sharp when scaled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/UiElement.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public UiElement {
 public:
  Text();
  explicit Text(std::string_view text, float fontSize = 28.0f, TextAlign align = TextAlign::MiddleCenter,
                Color color = Color::White());

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) {
    text_.assign(text.data(), text.size());
    ++version_;
  }

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlign alignment() const { return align_; }
  void SetAlignment(TextAlign a) { align_ = a; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Wrap at the rect's width (words; a word longer than a line breaks where it must).
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  // Line height as a multiple of the font's own.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  // A dark copy behind the glyphs, offset down-right, for text over the 3D view.
  bool shadow() const { return shadow_; }
  void SetShadow(bool on) { shadow_ = on; }

  // Fit to the rect: a text too big for it is drawn smaller (down to kMinFitScale of
  // its size), and what still does not fit is cut with an ellipsis. For texts that
  // come from outside (names, data files); text() stays the whole string.
  bool fit() const { return fit_; }
  void SetFit(bool on) { fit_ = on; }
  // What was last drawn when fitting ("" before the first draw).
  const std::string& fittedText() const { return fitted_; }
  float fittedFontSize() const { return fittedPx_; }

  // However long a text is, at most this many bytes of it are laid out and drawn.
  static constexpr size_t kMaxShownBytes = 16384;
  static constexpr float kMinFitScale = 0.6f;

  // The size the text needs in canvas units (unwrapped, or wrapped at maxWidth > 0).
  Vec2 PreferredSize(float maxWidth = 0) const;

  void Draw(UiDrawContext& ctx, const UiRect& rect) override;
  void Fields(FieldList& f) override;

 private:
  std::string text_;
  float fontSize_ = 28.0f;
  TextAlign align_ = TextAlign::MiddleCenter;
  Color color_ = Color::White();
  bool wrap_ = true;
  bool bold_ = false;
  bool shadow_ = false;
  float lineSpacing_ = 1.0f;
  bool fit_ = false;
  // The fitted form, remade only when the text, the rect or the scale changed.
  uint64_t version_ = 0, fittedVersion_ = ~0ull;
  float fittedW_ = -1, fittedH_ = -1;
  int fittedForPx_ = 0;
  std::string fitted_;
  float fittedPx_ = 0;

  std::string_view Shown() const;
  void Refit(const UiRect& rect, int pixelSize);
};

}  // namespace engine
