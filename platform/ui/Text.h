// Text: a UTF-8 label. The string is kept and drawn exactly as set, leading and trailing
// spaces included. Font size is in canvas units (pixels at the 1280x720 reference);
// glyphs are rasterised at the on-screen size, so text stays sharp when scaled.
#pragma once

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
  void SetText(std::string_view text) { text_.assign(text.data(), text.size()); }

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
};

}  // namespace engine
