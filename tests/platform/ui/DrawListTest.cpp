/*
 * Checks what reaches the renderer by reading the draw list's vertices, indices, commands and
 * colours instead of drawn pixels. Most tests load a small interface through the fixture, call
 * Build, change a widget and build again to compare. A widget change shows in the list only after
 * the next Build, and values needed for comparison must be saved before it. The sprite and cover
 * tests need no interface: they query the sprite table or fill a UiDrawList directly.
 */
#include "UiFixture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/IconArt.h"
#include "platform/ui/Sprites.h"

using namespace engine;

namespace {
// Every command's index range lies in the buffers and every index names a vertex.
void ExpectWellFormed(const UiDrawList& list) {
  // Running total of the indices consumed so far. Commands must follow one another without gap or
  // overlap: after a first command of 6 indices, the second has to start at 6.
  uint32_t next = 0;
  for (const UiDrawCommand& c : list.commands()) {
    EXPECT_EQ(c.firstIndex, next);
    next += c.indexCount;
    // Indices are drawn as triangles, so a command can't end partway through one.
    EXPECT_EQ(c.indexCount % 3, 0u);
    if (c.texture != kUiNoTexture) {
      EXPECT_NE(list.FindTexture(c.texture), nullptr);
    }
  }
  // Catches indices at the end of the buffer that belong to no command and would never be drawn.
  EXPECT_EQ(next, list.indices().size());
  for (uint32_t i : list.indices()) EXPECT_LT(i, list.vertices().size());
}
}  // namespace

TEST_F(UiFixture, DrawListHoldsTheActiveCanvasesInSortOrder) {
  Image* low = nullptr;
  Image* high = nullptr;
  Load([&](UiBuilder& b) {
    // The canvas with the higher order is added first, so drawing in order of creation would fail
    // the colour checks below.
    Canvas& top = b.AddCanvas("Top", 3);
    high = &b.AddPanel(top.entity(), "High", UiLayout::Center({10, 10}), Color::Red(), "");
    Canvas& hud = b.AddCanvas("HUD", 1);
    low = &b.AddPanel(hud.entity(), "Low", UiLayout::Center({10, 10}), Color::Blue(), "");
    b.AddText(hud.entity(), "Label", UiLayout::TopStrip(40), " Kill ", 24);
  });
  Frames(1);  // the system is not in the runtime: build by hand
  ui->Build();
  const UiDrawList& list = ui->drawList();
  ExpectWellFormed(list);
  EXPECT_EQ(list.screenWidth(), 1280);
  ASSERT_FALSE(list.vertices().empty());
  // The blue panel (HUD, order 1) comes before the text and the red panel (order 3) last.
  EXPECT_EQ(list.vertices().front().color.b, 255);
  EXPECT_EQ(list.vertices().back().color.r, 255);
  EXPECT_EQ(list.vertices().back().color.b, 0);
  EXPECT_NE(list.FindTexture(FontAtlas::Get().texture().id()), nullptr);
  // Plain panels are drawn without a texture (no texture fetch for their pixels).
  ASSERT_FALSE(list.commands().empty());
  EXPECT_EQ(list.commands().front().texture, kUiNoTexture);

  // The size is copied now because the next Build changes the list.
  const size_t before = list.vertices().size();
  low->SetEnabled(false);
  high->entity().SetActive(false);
  ui->Build();
  // A plain panel is one rectangle of 4 vertices, so hiding two removes 8. One is hidden by
  // disabling its component and the other by deactivating its entity; both ways must take it out
  // of the list.
  EXPECT_EQ(ui->drawList().vertices().size(), before - 8);
}

TEST_F(UiFixture, SteadyFramesReuseTheBuffers) {
  Load([&](UiBuilder& b) {
    Canvas& c = b.AddCanvas("HUD");
    for (int i = 0; i < 20; ++i) {
      b.AddButton(c.entity(), "B" + std::to_string(i),
                  UiLayout::Inset(UiAnchor::TopLeft, 10.0f + 60 * i, 10, {50, 50}), "x");
    }
  });
  // The buffers may still grow during the first builds, so their address is recorded only after
  // two of them.
  ui->Build();
  ui->Build();
  const UiVertex* data = ui->drawList().vertices().data();
  const size_t count = ui->drawList().vertices().size();
  for (int i = 0; i < 5; ++i) ui->Build();
  // An unchanged address shows that the vertices were not moved to new storage, and the unchanged
  // count that each build starts over instead of appending.
  EXPECT_EQ(ui->drawList().vertices().data(), data);
  EXPECT_EQ(ui->drawList().vertices().size(), count);
}

TEST_F(UiFixture, DisabledButtonGreysItsSubtree) {
  Button* b = nullptr;
  Load([&](UiBuilder& u) {
    Canvas& c = u.AddCanvas("HUD");
    b = &u.AddButton(c.entity(), "Fire", UiLayout::Center({100, 100}), "Fire", {}, Color::White());
  });
  ui->Build();
  // Copied by value, since the vertex it comes from is rewritten by the next Build.
  const Rgba8 normal = ui->drawList().vertices().front().color;
  b->SetInteractable(false);
  ui->Build();
  const UiDrawList& list = ui->drawList();
  EXPECT_LT(list.vertices().front().color.r, normal.r);
  EXPECT_LT(list.vertices().front().color.a, normal.a);
  // The label is greyed too: every vertex is darker than white.
  for (const UiVertex& v : list.vertices()) EXPECT_LT(v.color.r, 255);
}

TEST_F(UiFixture, RadialFillCoversTheSweptSector) {
  Image* fill = nullptr;
  Load([&](UiBuilder& b) {
    Canvas& c = b.AddCanvas("HUD");
    fill = &b.AddFillImage(c.entity(), "AttackFillImg", UiLayout::Center({200, 200}), "");
  });
  fill->SetFillAmount(0.25f);  // from the top, clockwise: the top-right quarter
  ui->Build();
  const auto& v = ui->drawList().vertices();
  ASSERT_FALSE(v.empty());
  for (const UiVertex& p : v) {
    // The image spans 540 to 740 across and 260 to 460 down, with its centre at (640, 360). As y
    // grows downwards, the top-right quarter has x of at least 640 and y of at most 360.
    EXPECT_GE(p.pos.x, 640 - 1e-3f);
    EXPECT_LE(p.pos.y, 360 + 1e-3f);
  }
  fill->SetFillAmount(0.0f);
  ui->Build();
  // An empty fill must add no vertices at all, not a sector of zero size.
  EXPECT_TRUE(ui->drawList().vertices().empty());

  fill->SetFill(FillMethod::Horizontal, FillOrigin::Left);
  fill->SetFillAmount(0.5f);
  ui->Build();
  float maxX = 0;
  for (const UiVertex& p : ui->drawList().vertices()) maxX = std::max(maxX, p.pos.x);
  // Half of the 200 wide image, counted from its left edge at 540, ends at 640. Since maxX starts
  // at 0, an empty list fails here too.
  EXPECT_NEAR(maxX, 640, 1e-3f);
}

TEST(Sprites, EveryNamedPictureExists) {
  for (int i = 0; i < icon_art::kIconCount; ++i) {
    const std::string name(icon_art::IconName(i));
    SCOPED_TRACE(name);
    const Sprite* s = Sprites::Get(name);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(Sprites::Get("ability_" + name), nullptr);
    // The picture has ink: some pixel of its cell is opaque.
    const UiTexture& t = *s->texture;
    // The sprite's uv range is a fraction of its whole texture, so multiplying by the texture size
    // gives the pixel box of this one picture and keeps its neighbours out of the count.
    const int x0 = static_cast<int>(s->uv.u0 * t.width()), y0 = static_cast<int>(s->uv.v0 * t.height());
    const int x1 = static_cast<int>(s->uv.u1 * t.width()), y1 = static_cast<int>(s->uv.v1 * t.height());
    int opaque = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        opaque += t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 200;
    }
    // The two 200s are unrelated: a pixel counts when its alpha byte, the last of its four, is
    // above 200, and more than 200 such pixels are required.
    EXPECT_GT(opaque, 200);
  }
  EXPECT_GE(Sprites::avatarCount(), 6);
  for (int i = 0; i < Sprites::avatarCount(); ++i) EXPECT_NE(Sprites::Avatar(i), nullptr);
  // Valid avatar indices end at the count minus one; the index just past them gives null.
  EXPECT_EQ(Sprites::Avatar(Sprites::avatarCount()), nullptr);
  for (const char* n : {"white", "circle", "ring", "button", "panel", "slider_track", "joystick_base"}) {
    EXPECT_NE(Sprites::Get(n), nullptr) << n;
  }
  EXPECT_TRUE(Sprites::Get("panel")->sliced());
  EXPECT_EQ(Sprites::Get("no such picture"), nullptr);
}

TEST_F(UiFixture, ButtonPictureSwaps) {
  Button* fly = nullptr;
  Load([&](UiBuilder& b) {
    Canvas& c = b.AddCanvas("HUD");
    fly = &b.AddIconButton(c.entity(), "FlyButton", UiLayout::Center({120, 120}), "ability_fly");
  });
  EXPECT_EQ(fly->sprite(), Sprites::Get("ability_fly"));
  fly->SetSprite(Sprites::Get("ability_land"));
  EXPECT_EQ(fly->sprite(), Sprites::Get("ability_land"));
  // The button and its image must agree on the sprite, so the swap is checked through both.
  EXPECT_EQ(fly->image()->sprite()->name, "ability_land");
}

// An opaque plain rectangle over the whole screen hides all drawn before it; anything
// less (see-through, a picture, short of an edge, clipped) hides nothing.
TEST(DrawListCover, OnlyAnOpaquePlainFullScreenRectCovers) {
  const UiTexture texture("test", 4, 4);
  struct Case {
    const char* what;
    UiRect rect;
    Color color;
    const UiTexture* texture;
    UiRect clip;
    bool covers;
  };
  const UiRect screen{0, 0, 1280, 720};
  const Color opaque = Color::Hex(0x101622FF);
  // The slightly larger rectangle still covers, as -0.5 + 1281 reaches 1280.5, beyond the right
  // edge. Each failing case breaks a single condition, so a failure points at the rule that was
  // lost.
  const Case cases[] = {
      {"opaque plain full screen", screen, opaque, nullptr, screen, true},
      {"a hair over the edges", {-0.5f, -0.5f, 1281, 721}, opaque, nullptr, screen, true},
      {"see-through", screen, Color::Hex(0x10162280), nullptr, screen, false},
      {"a picture (may have holes)", screen, opaque, &texture, screen, false},
      {"a pixel short of the right edge", {0, 0, 1279, 720}, opaque, nullptr, screen, false},
      {"clipped to part of the screen", screen, opaque, nullptr, {0, 0, 640, 720}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiDrawList list;
    list.Begin(1280, 720);
    // Drawn first so that the cover starts at a nonzero index and can't be confused with the start
    // of the list.
    list.AddRect({10, 10, 50, 50}, Color::Red());
    // The index count before the rectangle is added is also the position of its first index, which
    // is the value coverIndex must report.
    const uint32_t before = static_cast<uint32_t>(list.indices().size());
    list.PushClip(c.clip);
    list.AddRect(c.rect, c.color, c.texture);
    list.PopClip();
    list.AddRect({100, 100, 50, 50}, Color::Blue());  // over the cover: still drawn
    EXPECT_EQ(list.coverIndex(), c.covers ? before : UiDrawList::kNoCover);
    list.Begin(1280, 720);
    EXPECT_EQ(list.coverIndex(), UiDrawList::kNoCover) << "a new frame starts uncovered";
  }
}
