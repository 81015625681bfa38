// FontAtlas: glyphs of the DejaVu fonts (regular and bold), and of fallback fonts for
// what they lack, rasterised with stb_truetype on first use at each pixel size into one
// texture of coverage only (Alpha8: drawn as white of that alpha).
// Rows are kept from the top only as far as glyphs reach. When the texture fills up it
// is cleared and glyphs are rasterised again as needed.
// Missing font files are reported once; texts then draw nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiTexture.h"

namespace engine {

struct Glyph {
  float advance = 0;            // pixels
  float x0 = 0, y0 = 0;         // bitmap offset from the pen on the baseline, y down
  float width = 0, height = 0;  // bitmap size in pixels (0 for blanks)
  UvRect uv;
  int index = 0;  // the font's glyph index (for kerning)
  int face = 0;   // which font it came from: kerning applies only within one font
};

struct FontMetrics {
  float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is positive
};

class FontAtlas {
 public:
  static FontAtlas& Get();
  // Where the .ttf files are looked for (default /usr/share/fonts/truetype/dejavu).
  static void SetFontDirectory(std::string dir);

  bool loaded() const;
  const UiTexture& texture() const;
  // Fonts tried, in order, for a code point the DejaVu fonts lack (symbols, emoji);
  // the installed ones are used. A code point none of them has shows as U+FFFD.
  static void SetFallbackFonts(std::vector<std::string> paths);

  // The glyph of a code point at a pixel size (rounded), from the first font that has
  // it, else the visible replacement character. Null when no font could be loaded.
  const Glyph* GetGlyph(uint32_t codepoint, int pixelSize, bool bold);
  FontMetrics Metrics(int pixelSize, bool bold);
  // Extra advance between two glyphs of the same font, size and weight, in pixels.
  float Kerning(int leftIndex, int rightIndex, int pixelSize, bool bold, int face = 0);
  // Bumped each time the atlas was cleared; glyph pointers are stale after it, so
  // callers use a glyph at once and keep only its index.
  uint32_t generation() const;

  ~FontAtlas();

 private:
  friend class EngineContext;
  FontAtlas();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
