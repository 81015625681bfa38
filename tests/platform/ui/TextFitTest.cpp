// Texts that come from outside (names, data files) fit their box: smaller first, then
// cut with an ellipsis; and code points the main font lacks still show something.
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

using namespace engine;

namespace {

// Appends whole copies of the word until the length is reached, then trims to exactly `chars`
// bytes: "Kiara" and 200 give 40 copies. The word must not be empty, or the loop would never end,
// and the trim counts bytes, so it suits plain ASCII words.
std::string Repeat(std::string_view word, size_t chars) {
  std::string s;
  while (s.size() < chars) s += word;
  s.resize(chars);
  return s;
}

}  // namespace

TEST_F(UiFixture, FittedTextsShrinkThenCutWithAnEllipsisAndStayInsideTheirBox) {
  struct Case {
    const char* name;
    std::string text;
    Vec2 box;
    float size;
    bool wrap;
    enum { Unchanged, Shrunk, Cut } expect;
  };
  const Case cases[] = {
      {"short name", "Simba", {290, 56}, 36, false, Case::Unchanged},
      {"name a little too wide", "Mufasa the Great", {220, 56}, 36, false, Case::Shrunk},
      {"200-character name", Repeat("Kiara", 200), {290, 56}, 36, false, Case::Cut},
      {"name of wide emoji-free letters", Repeat("W", 60), {210, 40}, 26, false, Case::Cut},
      {"objective that wraps into two lines",
       "Hunt three zebras near the river",
       {660, 88},
       30,
       true,
       Case::Unchanged},
      {"objective far too long", Repeat("stalk the herd at dusk ", 60000), {660, 88}, 30, true, Case::Cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = nullptr;
    // Each case registers and loads the scene anew, so the text pointer belongs to this pass
    // alone.
    Load([&](UiBuilder& b) {
      Canvas& canvas = b.AddCanvas("C");
      t = &b.AddText(canvas.entity(), "T", UiLayout::Center(c.box), c.text, c.size, TextAlign::MiddleLeft);
      t->SetWrap(c.wrap);
      t->SetFit(true);
    });
    ui->Build();
    EXPECT_EQ(t->text(), c.text) << "the widget still holds the whole text";
    const std::string& shown = t->fittedText();
    const float px = t->fittedFontSize();
    // Measures the shown text again, apart from the widget's own fitting. A wrapping text is held
    // to the box width and judged by its height; a single line is measured with width 0 and judged
    // by its width, with half a pixel to spare.
    const Vec2 need = TextLayout::Measure(shown, {static_cast<int>(px), false, 1.0f}, c.wrap ? c.box.x : 0);
    EXPECT_LE(c.wrap ? need.y : need.x, (c.wrap ? c.box.y : c.box.x) + 0.5f) << shown;
    EXPECT_GE(px, c.size * Text::kMinFitScale - 1);
    switch (c.expect) {
      case Case::Unchanged:
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(px, c.size);
        break;
      case Case::Shrunk:
        EXPECT_EQ(shown, c.text);
        EXPECT_LT(px, c.size);
        break;
      case Case::Cut:
        // The ellipsis takes three bytes in UTF-8, so four bytes mean at least one byte of text
        // before it. This has to be an assert: on a shorter string the unsigned subtraction below
        // would wrap around.
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
        EXPECT_EQ(c.text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0)
            << "a start of the text";
        EXPECT_GT(shown.size(), 4u) << "as much as fits is kept";
        break;
    }
  }
}

TEST_F(UiFixture, GlyphsTheMainFontLacksComeFromAFallbackOrShowTheReplacementMark) {
  FontAtlas& font = FontAtlas::Get();
  ASSERT_TRUE(font.loaded());
  const Glyph* replacement = font.GetGlyph(0xFFFD, 28, false);
  ASSERT_NE(replacement, nullptr);
  // Index 0 is a TrueType font's own missing-glyph box, so the mark must have another one.
  EXPECT_NE(replacement->index, 0) << "the main font has the replacement mark";
  EXPECT_GT(replacement->width, 0);
  const int replacementIndex = replacement->index;
  // A private-use code point no font draws: the visible mark, never the empty box.
  const Glyph* none = font.GetGlyph(0x10FFFD, 28, false);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->face, 0);
  EXPECT_EQ(none->index, replacementIndex);
  EXPECT_GT(none->width, 0);
  // The lion emoji (not in DejaVu): drawn by a symbol font where one is installed.
  const bool symbola = std::filesystem::exists("/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf");
  const Glyph* face = font.GetGlyph(0x1F981, 28, false);
  ASSERT_NE(face, nullptr);
  EXPECT_GT(face->width, 0);
  // The result depends on the fonts installed on the machine: with Symbola the glyph comes from
  // face 2 or later, without it from the same mark as the private-use code point.
  if (symbola) {
    EXPECT_GE(face->face, 2) << "from the fallback font";
  } else {
    EXPECT_EQ(face->index, replacementIndex);
  }
  // Letters still come from the main font.
  EXPECT_EQ(font.GetGlyph('A', 28, false)->face, 0);
}
