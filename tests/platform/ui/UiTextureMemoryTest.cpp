// What the interface's textures keep on the CPU: the font atlas its rows only as far as
// its glyphs reach, the picture atlas nothing once uploaded.
#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Sprites.h"

using namespace engine;

// Every glyph handed out must lie inside the kept rows, with its coverage there,
// however many rows it took.
TEST_F(UiFixture, FontAtlasGrowsItsKeptRowsToHoldEveryGlyph) {
  FontAtlas& font = FontAtlas::Get();
  ASSERT_TRUE(font.loaded());
  const UiTexture& tex = font.texture();
  const int firstRows = tex.storedRows();
  EXPECT_LT(firstRows, tex.height()) << "a fresh atlas keeps only its first rows";
  // Large glyphs of many sizes fill rows far past the first ones.
  for (int size = 40; size <= 120; size += 8) {
    for (char c = 'A'; c <= 'Z'; ++c) {
      const Glyph* g = font.GetGlyph(static_cast<uint32_t>(c), size, true);
      ASSERT_NE(g, nullptr);
      const int w = tex.width(), h = tex.height();
      const int x0 = static_cast<int>(g->uv.u0 * w + 0.5f), y0 = static_cast<int>(g->uv.v0 * h + 0.5f);
      const int y1 = static_cast<int>(g->uv.v1 * h + 0.5f);
      ASSERT_LE(y1, tex.storedRows()) << c << " at " << size;
      ASSERT_EQ(tex.pixels().size(), static_cast<size_t>(w) * tex.storedRows());
      int covered = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x0 + static_cast<int>(g->width); ++x) covered += tex.pixels()[y * w + x] > 0;
      EXPECT_GT(covered, 0) << c << " at " << size;
    }
  }
  EXPECT_GT(tex.storedRows(), firstRows);
}

// The picture atlas lets its pixels go once uploaded; another upload (a second GL
// context) must get the very same picture back, and a texture that cannot be painted
// again keeps its pixels.
TEST_F(UiFixture, ReleasedPicturesArePaintedAgainTheSame) {
  const UiTexture& pictures = Sprites::atlas();
  const std::vector<uint8_t> painted = pictures.pixels();
  pictures.ReleasePixels();
  EXPECT_EQ(pictures.pixels(), painted);

  UiTexture drawn("drawn", 4, 4);
  drawn.MutablePixels()[5] = 200;
  drawn.ReleasePixels();
  ASSERT_EQ(drawn.pixels().size(), 4u * 4u * 4u);
  EXPECT_EQ(drawn.pixels()[5], 200);
}
