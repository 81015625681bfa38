/*
 * Follows a rectangle from layout to window in stages. First a layout is resolved against a plain
 * parent rectangle, then against a parent panel inside a canvas, and then the canvas is scaled to
 * windows of several sizes. The last test goes the opposite way and checks that pointer positions
 * reach a button in either canvas units or window pixels. Positions count from the top-left corner
 * with y growing downwards.
 */
#include "UiFixture.h"

using namespace engine;

namespace {
// Compares with a small tolerance, because scaled positions are floats and may be off by a
// rounding error.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.w, w, 1e-3f);
  EXPECT_NEAR(r.h, h, 1e-3f);
}
}  // namespace

struct LayoutCase {
  const char* name;
  UiLayout layout;
  UiRect expected;  // in a 1280x720 parent
};

TEST(UiLayout, PlacesRectsInTheParent) {
  const UiRect parent{0, 0, 1280, 720};
  // Insets are measured inwards from the anchored corner: at the bottom right, x is 1280 - 20 -
  // 100 = 1160 and y is 720 - 30 - 50 = 640. Stretch margins go left, top, right, bottom, so 10,
  // 20, 30, 40 leaves 1240 by 660.
  const LayoutCase cases[] = {
      {"top-left inset", UiLayout::Inset(UiAnchor::TopLeft, 20, 30, {100, 50}), {20, 30, 100, 50}},
      {"bottom-right inset", UiLayout::Inset(UiAnchor::BottomRight, 20, 30, {100, 50}), {1160, 640, 100, 50}},
      {"top centre inset", UiLayout::Inset(UiAnchor::Top, 0, 10, {200, 40}), {540, 10, 200, 40}},
      {"centre", UiLayout::Center({600, 400}), {340, 160, 600, 400}},
      {"centre, moved", UiLayout::Center({100, 100}, {50, -20}), {640, 290, 100, 100}},
      {"stretch", UiLayout::Stretch(), {0, 0, 1280, 720}},
      {"stretch with margins", UiLayout::Stretch(10, 20, 30, 40), {10, 20, 1240, 660}},
      {"top strip", UiLayout::TopStrip(80, 10), {10, 10, 1260, 80}},
      {"bottom strip", UiLayout::BottomStrip(80), {0, 640, 1280, 80}},
      {"left strip", UiLayout::LeftStrip(100), {0, 0, 100, 720}},
      {"right strip", UiLayout::RightStrip(100, 5), {1175, 5, 100, 710}},
      {"region", UiLayout::Region({0.5f, 0}, {1, 0.5f}), {640, 0, 640, 360}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform rt(c.layout);
    const UiRect r = rt.Resolve(parent);
    ExpectRect(r, c.expected.x, c.expected.y, c.expected.w, c.expected.h);
  }
}

TEST_F(UiFixture, NestedRectsFollowTheirParents) {
  Image* inner = nullptr;
  Load([&](UiBuilder& b) {
    Canvas& c = b.AddCanvas("HUD");
    Image& panel = b.AddPanel(c.entity(), "Panel", UiLayout::Center({600, 400}));
    inner = &b.AddImage(panel.entity(), "Icon", UiLayout::Inset(UiAnchor::BottomRight, 10, 10, {50, 50}), "");
  });
  // The centred panel starts at (340, 160). The icon sits 10 + 50 = 60 in from its far corner,
  // which puts it at (880, 500) in canvas units.
  ExpectRect(inner->rectTransform()->CanvasRect(), 340 + 600 - 60, 160 + 400 - 60, 50, 50);
}

struct ScreenCase {
  int width, height;
  float scale;
  Vec2 canvasSize;
};

// The 1280x720 layout on bigger windows: matched by height, a wider window gets a wider
// canvas, so corner widgets stay in their corners at the same size.
TEST_F(UiFixture, LayoutScalesWithTheWindow) {
  Button* pause = nullptr;
  Image* panel = nullptr;
  Image* bar = nullptr;
  Canvas* canvas = nullptr;
  Load([&](UiBuilder& b) {
    canvas = &b.AddCanvas("HUD");
    pause = &b.AddIconButton(canvas->entity(), "PauseButton",
                             UiLayout::Inset(UiAnchor::TopRight, 20, 20, {90, 90}), "pause");
    panel = &b.AddPanel(canvas->entity(), "PausePanel", UiLayout::Center({600, 400}));
    bar = &b.AddPanel(canvas->entity(), "Bar", UiLayout::BottomStrip(60));
  });
  const ScreenCase cases[] = {
      {1280, 720, 1.0f, {1280, 720}},
      {1920, 1080, 1.5f, {1280, 720}},
      {2400, 1080, 1.5f, {1600, 720}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    // The size changes after loading, so the canvas must give its new scale and rectangles without
    // being rebuilt.
    UiScreen::SetSize(c.width, c.height);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas size is the window size divided by the scale: 2400 / 1.5 = 1600 wide, while the
    // height stays 720.
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2f);
    const float s = c.scale;
    // 110 is the 20 inset plus the 90 width. In the 2400 wide window the button's left edge is at
    // 2400 - 165 = 2235.
    ExpectRect(pause->ScreenRect(), c.width - 110 * s, 20 * s, 90 * s, 90 * s);
    ExpectRect(panel->ScreenRect(), c.width * 0.5f - 300 * s, c.height * 0.5f - 200 * s, 600 * s, 400 * s);
    ExpectRect(bar->ScreenRect(), 0, c.height - 60 * s, static_cast<float>(c.width), 60 * s);
  }
}

TEST_F(UiFixture, MatchingWidthScalesByTheWidth) {
  Canvas* canvas = nullptr;
  Load([&](UiBuilder& b) { canvas = &b.AddCanvas("HUD"); });
  canvas->SetMatchWidthOrHeight(0.0f);
  UiScreen::SetSize(2400, 1080);
  EXPECT_NEAR(canvas->scaleFactor(), 2400.0f / 1280.0f, 1e-4f);
  canvas->SetMatchWidthOrHeight(0.5f);
  // Halfway between width and height the two ratios, 1.875 and 1.5, are combined by their
  // geometric mean, about 1.677. A plain average would give 1.6875 and fail.
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1.875f * 1.5f), 1e-4f);
}

TEST_F(UiFixture, PointersInCanvasUnitsMapToTheWindow) {
  UiScreen::SetSize(1920, 1080);
  ButtonCounts counts;
  Load([&](UiBuilder& b) {
    Canvas& c = b.AddCanvas("HUD");
    counts.Watch(b.AddButton(c.entity(), "B", UiLayout::Inset(UiAnchor::TopLeft, 100, 100, {100, 100}), "B"));
  });
  // At scale 1.5 the button covers 150 to 300 window pixels, and canvas position 150 lands at
  // pixel 225, inside it.
  EXPECT_TRUE(events->PointerDown(1, 150, 150, PointerSpace::Canvas));
  events->PointerUp(1, 150, 150, PointerSpace::Canvas);
  EXPECT_EQ(counts.click, 1);
  // The same numbers as window pixels miss it (the button starts at 150 px).
  events->PointerDown(1, 140, 140);
  events->PointerUp(1, 140, 140);
  // Pixel 140 is about 93 canvas units, just short of the button's edge at 100. Read as canvas
  // units it would hit, and the count would be 2.
  EXPECT_EQ(counts.click, 1);
}
