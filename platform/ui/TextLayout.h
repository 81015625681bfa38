// TextLayout: lines, measuring and glyph quads of a UTF-8 string in one font size, for
// every widget that shows text. Spacing is exact: every space counts, leading and
// trailing ones included, except the one space a soft wrap breaks at. Works in window
// pixels and allocates nothing.
#pragma once

#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

enum class TextAlign;

struct TextStyle {
  int pixelSize = 28;
  bool bold = false;
  float lineSpacing = 1.0f;
};

class TextLayout {
 public:
  // Size of the laid-out text; maxWidth <= 0 means no wrapping.
  static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0);
  // Width of one line (newlines ignored).
  static float LineWidth(std::string_view text, const TextStyle& style);
  static void Draw(UiDrawList& list, std::string_view text, const UiRect& rect, const TextStyle& style,
                   TextAlign align, bool wrap, Color color);

 private:
  // Finds the line starting at `start`: its end (exclusive), where the next line
  // begins, and its width.
  static void NextLine(std::string_view text, size_t start, const TextStyle& style, float maxWidth,
                       size_t& end, size_t& next, float& width);
};

}  // namespace engine
