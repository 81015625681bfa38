/*
 * Breaks UTF-8 text into lines, measures them and emits a textured quad for each glyph that can be
 * seen. Measure and Draw both step through the text with NextLine, so the height used for vertical
 * alignment comes from the same breaks that are drawn. NextLine, LineWidth and the glyph loop in
 * Draw add advances and kerning by the same rule and must change together, or aligned text drifts.
 * Positions are byte offsets into the text, and no state is kept between calls.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine {

namespace {
// Buffer room made up front for a text; longer texts grow the buffers geometrically.
constexpr size_t kReserveGlyphs = 4096;
}  // namespace

// Greedy scan that remembers the latest space as a possible break. With "ab cd" overflowing at the
// d, end is 2 and next is 3, so the following line starts at the c.
void TextLayout::NextLine(std::string_view text, size_t start, const TextStyle& st, float maxWidth,
                          size_t& end, size_t& next, float& width) {
  FontAtlas& font = FontAtlas::Get();
  width = 0;
  size_t i = start;
  int prev = -1, prevFace = 0;
  size_t spaceStart = std::string_view::npos, spaceEnd = 0;
  float widthAtSpace = 0;
  while (i < text.size()) {
    const size_t at = i;
    const uint32_t cp = utf8::Decode(text, i);
    if (cp == '\n') {
      end = at;
      next = i;
      return;
    }
    const Glyph* g = font.GetGlyph(cp, st.pixelSize, st.bold);
    // A code point without a glyph adds no width and leaves prev alone, so its neighbours are
    // kerned against each other.
    if (!g) continue;
    const float adv = g->advance + (prev >= 0 && prevFace == g->face
                                        ? font.Kerning(prev, g->index, st.pixelSize, st.bold, g->face)
                                        : 0.0f);
    // Requiring at > start keeps a code point on its line even when it is wider than maxWidth, so
    // the callers' loops move forward. Spaces may hang past the limit. The small slack stops float
    // error from wrapping text in a box of exactly its own width.
    if (maxWidth > 0 && width + adv > maxWidth + 0.01f && at > start && cp != ' ') {
      if (spaceStart != std::string_view::npos) {
        end = spaceStart;
        next = spaceEnd;
        width = widthAtSpace;
      } else {
        // A word with no space before it on the line is split here, and the overflowing glyph
        // opens the next line.
        end = at;
        next = at;
      }
      return;
    }
    if (cp == ' ') {
      spaceStart = at;
      spaceEnd = i;
      widthAtSpace = width;
    }
    width += adv;
    prev = g->index;
    prevFace = g->face;
  }
  end = next = text.size();
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& st, float maxWidth) {
  FontAtlas& font = FontAtlas::Get();
  if (!font.loaded()) return Vec2(0.0f);
  const FontMetrics m = font.Metrics(st.pixelSize, st.bold);
  float w = 0;
  int lines = 0;
  for (size_t pos = 0;;) {
    size_t end = 0, next = 0;
    float lw = 0;
    NextLine(text, pos, st, maxWidth, end, next, lw);
    w = std::max(w, lw);
    ++lines;
    // Both offsets must reach the end. For "a\n" the first pass gives end 1 and next 2, so the
    // loop runs once more and counts the empty last line. Empty text counts as one line.
    if (next >= text.size() && end >= text.size()) break;
    pos = next;
  }
  return {w, lines * m.lineHeight * st.lineSpacing};
}

float TextLayout::LineWidth(std::string_view text, const TextStyle& st) {
  FontAtlas& font = FontAtlas::Get();
  float w = 0;
  int prev = -1, prevFace = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = utf8::Decode(text, i);
    const Glyph* g = font.GetGlyph(cp, st.pixelSize, st.bold);
    if (!g) continue;
    w += g->advance + (prev >= 0 && prevFace == g->face
                           ? font.Kerning(prev, g->index, st.pixelSize, st.bold, g->face)
                           : 0.0f);
    prev = g->index;
    prevFace = g->face;
  }
  return w;
}

void TextLayout::Draw(UiDrawList& list, std::string_view text, const UiRect& rect, const TextStyle& st,
                      TextAlign align, bool wrap, Color color) {
  FontAtlas& font = FontAtlas::Get();
  if (!font.loaded() || text.empty() || color.a <= 0) return;
  // The floor of 1 keeps a zero-width rect wrapping, because NextLine takes 0 as no limit.
  const float maxWidth = wrap ? std::max(1.0f, rect.w) : 0.0f;
  const FontMetrics m = font.Metrics(st.pixelSize, st.bold);
  const float lineH = m.lineHeight * st.lineSpacing;
  const Vec2 size = Measure(text, st, maxWidth);
  // Relies on TextAlign counting row by row, three columns to a row: value 5 gives col 2 and row
  // 1, right-aligned and vertically centred.
  const int a = static_cast<int>(align);
  const int col = a % 3, row = a / 3;
  float top = rect.y;
  if (row == 1) top = rect.y + (rect.h - size.y) * 0.5f;
  if (row == 2) top = rect.yMax() - size.y;
  const UiTexture* tex = &font.texture();
  const Rgba8 c = color.ToRgba8();
  // Only what can be seen is drawn: lines above the clip are skipped, lines below it
  // end the text, glyphs left or right of it make no quads. Room for the glyphs is
  // made once for the whole text.
  const UiRect& clip = list.currentClip();
  // A code point takes at least one byte, so the byte count bounds the glyph count. Ten bytes
  // reserve 40 vertices and 60 indices.
  list.Reserve(std::min<size_t>(text.size(), kReserveGlyphs) * 4,
               std::min<size_t>(text.size(), kReserveGlyphs) * 6);
  size_t pos = 0;
  for (float lineTop = top;; lineTop += lineH) {
    if (lineTop > clip.yMax()) break;
    size_t end = 0, next = 0;
    float lw = 0;
    // Lines above the clip are still scanned, since the scan is what finds where the next line
    // begins.
    NextLine(text, pos, st, maxWidth, end, next, lw);
    const bool visible = lineTop + lineH >= clip.y;
    float x = rect.x;
    if (col == 1) x = rect.x + (rect.w - lw) * 0.5f;
    if (col == 2) x = rect.xMax() - lw;
    x = std::round(x);
    // Centres ascent plus descent in the line. With lineTop 100, lineH 40, ascent 24 and descent
    // 6, the baseline is 100 + 5 + 24 = 129.
    const float baseline = std::round(lineTop + (lineH - (m.ascent + m.descent)) * 0.5f + m.ascent);
    int prev = -1, prevFace = 0;
    for (size_t i = pos; visible && i < end;) {
      const uint32_t cp = utf8::Decode(text, i);
      const Glyph* g = font.GetGlyph(cp, st.pixelSize, st.bold);
      if (!g) continue;
      if (prev >= 0 && prevFace == g->face) x += font.Kerning(prev, g->index, st.pixelSize, st.bold, g->face);
      if (x > clip.xMax()) break;
      if (g->width > 0 && x + g->x0 + g->width >= clip.x) {
        // Only the quad is snapped to whole pixels. The pen x keeps its fraction, so rounding
        // errors do not add up along the line.
        const float gx = std::round(x + g->x0), gy = baseline + g->y0;
        list.BeginPrimitive(tex, 4);
        list.AddVertex({gx, gy}, {g->uv.u0, g->uv.v0}, c);
        list.AddVertex({gx + g->width, gy}, {g->uv.u1, g->uv.v0}, c);
        list.AddVertex({gx + g->width, gy + g->height}, {g->uv.u1, g->uv.v1}, c);
        list.AddVertex({gx, gy + g->height}, {g->uv.u0, g->uv.v1}, c);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.AddIndex(k);
      }
      x += g->advance;
      prev = g->index;
      prevFace = g->face;
    }
    if (next >= text.size() && end >= text.size()) break;
    pos = next;
  }
}

}  // namespace engine
