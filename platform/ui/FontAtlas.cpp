/*
 * Finds, rasterises and caches glyphs, packing their coverage into one shared texture. GetGlyph
 * looks in the cache first; on a miss Resolve picks a face, Place reserves a spot, and the bitmap
 * is copied there. The fonts and the packing state live in Impl. When no spot is left, Clear
 * empties both the cache and the texture and raises the generation, which makes earlier glyph
 * pointers invalid. Font paths are static settings that must be set before they are first read.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
constexpr int kAtlasSize = 2048;
// Rows kept at first: a session's glyphs fill a few dozen to a few hundred rows of the
// 2,048, so the rest is kept (and uploaded) only once glyphs reach it.
constexpr int kFirstRows = 256;
// Empty pixels around each glyph, so sampling at its edge does not pick up a neighbour.
constexpr int kPad = 1;
// Read once by the constructor, so a later change reaches only atlases created after it.
std::string& FontDirectory() {
  static std::string dir = "/usr/share/fonts/truetype/dejavu";
  return dir;
}
// Debian's symbol fonts that stb_truetype reads (outline glyphs; colour emoji fonts
// hold bitmaps it cannot draw).
std::vector<std::string>& FallbackPaths() {
  static std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
      "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
      "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
  };
  return paths;
}
constexpr uint32_t kReplacement = 0xFFFD;

// info points into the bytes of data, so the mapping must stay open and at the same address while
// the face is used, also when the face is moved into fallbacks.
struct FontFace {
  MappedFile data;  // read only where glyphs are looked up
  stbtt_fontinfo info{};
  bool ok = false;
};

bool LoadFace(const std::string& path, FontFace& face) {
  if (!face.data.Open(path)) return false;
  const int offset = stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  face.ok = offset >= 0 && stbtt_InitFont(&face.info, face.data.data(), offset) != 0;
  return face.ok;
}
}  // namespace

struct FontAtlas::Impl {
  FontFace faces[2];  // regular, bold
  std::vector<FontFace> fallbacks;
  bool fallbacksTried = false;
  UiTexture texture{"font", kAtlasSize, kAtlasSize, UiTextureFormat::Alpha8};
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::vector<unsigned char> scratch;
  // Glyphs are packed in rows from left to right. penX and penY are the next free corner, and
  // rowHeight is the tallest glyph in the current row.
  int penX = kPad, penY = kPad, rowHeight = 0;
  uint32_t generation = 0;
  bool loaded = false;

  int FaceId(bool bold) const { return bold && faces[1].ok ? 1 : 0; }
  FontFace& Face(bool bold) { return faces[FaceId(bold)]; }
  // Faces 0 and 1 are DejaVu; 2 on are the fallbacks.
  const FontFace* FaceById(int id) const {
    if (id < 2) return &faces[id];
    const size_t k = static_cast<size_t>(id - 2);
    return k < fallbacks.size() ? &fallbacks[k] : nullptr;
  }
  // Loaded on the first code point the main fonts lack, so start-up does not pay.
  void LoadFallbacks() {
    if (fallbacksTried) return;
    // Set before loading, so missing fallback files are not looked for again at every unknown
    // character.
    fallbacksTried = true;
    for (const std::string& path : FallbackPaths()) {
      FontFace f;
      if (LoadFace(path, f)) fallbacks.push_back(std::move(f));
    }
  }
  // The face and glyph index that draw `cp`.
  void Resolve(uint32_t cp, bool bold, int& faceId, int& index) {
    faceId = FaceId(bold);
    index = stbtt_FindGlyphIndex(&faces[faceId].info, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph entry, so it means the face lacks the character.
    if (index != 0) return;
    LoadFallbacks();
    for (size_t k = 0; k < fallbacks.size(); ++k) {
      const int i = stbtt_FindGlyphIndex(&fallbacks[k].info, static_cast<int>(cp));
      if (i != 0) {
        // Fallback k has face id k + 2, the numbering FaceById undoes. Fallbacks have no bold
        // variant.
        faceId = static_cast<int>(k) + 2;
        index = i;
        return;
      }
    }
    // faceId is still the main face here. If that has neither U+FFFD nor a question mark, index
    // stays 0 and the font's own missing glyph is drawn.
    index = stbtt_FindGlyphIndex(&faces[faceId].info, static_cast<int>(kReplacement));
    if (index == 0) index = stbtt_FindGlyphIndex(&faces[faceId].info, '?');
  }

  void Clear() {
    glyphs.clear();
    // Later copies overwrite just a glyph's own box, so old pixels would otherwise stay visible in
    // the gaps.
    std::fill(texture.MutablePixels(), texture.MutablePixels() + texture.pixels().size(), 0);
    penX = penY = kPad;
    rowHeight = 0;
    ++generation;
    texture.MarkChanged();
  }

  // A free spot of w x h pixels, or false when the texture is full.
  bool Place(int w, int h, int& x, int& y) {
    // Too large even for an empty texture; clearing would not help.
    if (w + 2 * kPad > kAtlasSize || h + 2 * kPad > kAtlasSize) return false;
    // A first glyph of 20 x 30 lands at (1, 1) and moves penX to 22. Once a glyph no longer fits
    // the row, the next row starts at 1 + 30 + 1 = 32.
    if (penX + w + kPad > kAtlasSize) {
      penX = kPad;
      penY += rowHeight + kPad;
      rowHeight = 0;
    }
    if (penY + h + kPad > kAtlasSize) return false;
    // Stored rows double until the glyph fits: from 256, one ending at row 300 gives 512. The test
    // above caps the need at 2048, which doubling from 256 reaches exactly.
    if (penY + h + kPad > texture.storedRows()) {
      int rows = texture.storedRows();
      while (rows < penY + h + kPad) rows *= 2;
      texture.StoreRows(rows);
    }
    x = penX;
    y = penY;
    penX += w + kPad;
    rowHeight = std::max(rowHeight, h);
    return true;
  }
};

FontAtlas& FontAtlas::Get() { return EngineContext::Current().Get<FontAtlas>(); }

void FontAtlas::SetFontDirectory(std::string dir) { FontDirectory() = std::move(dir); }
void FontAtlas::SetFallbackFonts(std::vector<std::string> paths) { FallbackPaths() = std::move(paths); }

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {
  // Place doubles this count, so it must be set before the first glyph and must not be zero.
  impl_->texture.StoreRows(kFirstRows);
  const std::string dir = FontDirectory();
  const std::string regular = dir + "/DejaVuSans.ttf", bold = dir + "/DejaVuSans-Bold.ttf";
  if (!LoadFace(regular, impl_->faces[0])) {
    Log::Error("ui: cannot load font " + regular + "; texts will not be drawn");
    return;
  }
  if (!LoadFace(bold, impl_->faces[1])) Log::Warning("ui: cannot load font " + bold + "; bold uses regular");
  impl_->loaded = true;
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::loaded() const { return impl_->loaded; }
const UiTexture& FontAtlas::texture() const { return impl_->texture; }
uint32_t FontAtlas::generation() const { return impl_->generation; }

FontMetrics FontAtlas::Metrics(int pixelSize, bool bold) {
  if (!impl_->loaded) return {};
  const stbtt_fontinfo& f = impl_->Face(bold).info;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
  const float s = stbtt_ScaleForPixelHeight(&f, static_cast<float>(pixelSize));
  // stb_truetype gives descent as a negative number below the baseline, hence the sign change. The
  // scale maps ascent minus descent to pixelSize, so a font without a line gap gets a line height
  // of exactly pixelSize.
  return {ascent * s, -descent * s, (ascent - descent + gap) * s};
}

float FontAtlas::Kerning(int a, int b, int pixelSize, bool bold, int face) {
  if (!impl_->loaded) return 0;
  // Face 0 is also the default argument, so bold chooses the face there; any other id names its
  // face directly.
  const FontFace* ff = face == 0 ? &impl_->Face(bold) : impl_->FaceById(face);
  if (!ff) return 0;
  const stbtt_fontinfo& f = ff->info;
  const float s = stbtt_ScaleForPixelHeight(&f, static_cast<float>(pixelSize));
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&f, a, b)) * s;
}

const Glyph* FontAtlas::GetGlyph(uint32_t cp, int pixelSize, bool bold) {
  if (!impl_->loaded) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Bit 0 is the weight, the bits from 1 the size and those from 12 the code point. The size is
  // clamped to 512 first, so it cannot run into the code point. Bold 'A' (65) at 20 pixels gives
  // 266240 + 40 + 1 = 266281.
  const uint64_t key =
      (static_cast<uint64_t>(cp) << 12) | (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1 : 0);
  if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second;

  int faceId = 0, index = 0;
  impl_->Resolve(cp, bold, faceId, index);
  const stbtt_fontinfo& f = impl_->FaceById(faceId)->info;
  const float scale = stbtt_ScaleForPixelHeight(&f, static_cast<float>(pixelSize));
  Glyph g;
  g.index = index;
  g.face = faceId;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f, index, &advance, &bearing);
  g.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f, index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // Blanks such as the space take no room in the texture; they are cached with their advance and a
  // zero size.
  if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&f, index)) {
    int ax = 0, ay = 0;
    if (!impl_->Place(w, h, ax, ay)) {
      // Full: start again. Glyphs already handed out this frame may draw wrongly once.
      Log::Info("ui: font atlas full, clearing it");
      impl_->Clear();
      if (!impl_->Place(w, h, ax, ay)) return nullptr;
    }
    impl_->scratch.assign(static_cast<size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&f, impl_->scratch.data(), w, h, w, scale, scale, index);
    // Fetched after Place, which may have stored more rows.
    uint8_t* px = impl_->texture.MutablePixels();
    for (int row = 0; row < h; ++row) {
      // The scratch bitmap is packed w bytes to a row while the texture has kAtlasSize, so rows
      // are copied one by one.
      std::copy_n(impl_->scratch.data() + static_cast<size_t>(row) * w, w,
                  px + static_cast<size_t>(ay + row) * kAtlasSize + ax);
    }
    impl_->texture.MarkChanged();
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    const float inv = 1.0f / kAtlasSize;
    g.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
  }
  // An unordered_map keeps its elements in place when it grows, so this pointer holds until Clear.
  return &impl_->glyphs.emplace(key, g).first->second;
}

}  // namespace engine
