// The frame loop allocates nothing in steady state: building the draw list and routing
// pointer events of an unchanged interface must not touch the heap.
#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

TEST_F(UiFixture, SteadyFramesAllocateNothing) {
  Slider* slider = nullptr;
  Load([&](UiBuilder& b) {
    Canvas& c = b.AddCanvas("HUD");
    b.AddSwipeArea(c.entity());
    b.AddJoystick(c.entity());
    Button& claw = b.AddIconButton(
        c.entity(), "ClawButton", UiLayout::Inset(UiAnchor::BottomRight, 40, 40, {120, 120}), "ability_claw");
    b.AddFillImage(claw.entity(), "Fill", UiLayout::Stretch(), "circle").SetFillAmount(0.3f);
    b.AddText(c.entity(), "Timer", UiLayout::Inset(UiAnchor::Top, 0, 20, {300, 60}), " 02:35 ", 44);
    slider = &b.AddSlider(c.entity(), "FlyingSlider", UiLayout::Inset(UiAnchor::Right, 40, 0, {40, 300}), 0,
                          1, 0.5f);
    b.AddInputField(c.entity(), "Name", UiLayout::Center({300, 60}), "Name", 12);
  });
  // Warm up: pictures, glyphs and buffers are made on first use.
  for (int i = 0; i < 3; ++i) {
    ui->Build();
    events->PointerDown(1, 200, 500);
    events->PointerMove(1, 260, 480);
    events->PointerUp(1, 260, 480);
    events->PointerDown(2, 1180, 620);
    events->PointerUp(2, 1180, 620);
  }
  const long before = gAllocations.load();
  ASSERT_GT(before, 0);  // the counter sees allocations at all
  for (int i = 0; i < 10; ++i) {
    ui->Build();
    events->PointerDown(1, 200, 500);
    events->PointerMove(1, 260, 480);
    events->PointerUp(1, 260, 480);
    events->PointerDown(2, 1180, 620);
    events->PointerUp(2, 1180, 620);
    slider->SetValue(0.1f * static_cast<float>(i));
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
}

// A long text on its first frame grows the buffers a handful of times, not once per
// glyph (which made the first frame of a long text quadratic).
TEST_F(UiFixture, ALongTextGrowsTheDrawListAFewTimesNotPerGlyph) {
  std::string text;
  while (text.size() < 20000) text += "stalk the herd at dusk ";
  const TextStyle style{28, false, 1.0f};
  for (bool wrap : {false, true}) {
    {
      UiDrawList warm;  // glyphs are rasterised on first use
      warm.Begin(1280, 720);
      TextLayout::Draw(warm, text, {0, 0, 1280, 720}, style, TextAlign::UpperLeft, wrap, Color::White());
    }
    UiDrawList list;
    list.Begin(1280, 720);
    const long before = gAllocations.load();
    TextLayout::Draw(list, text, {0, 0, 1280, 720}, style, TextAlign::UpperLeft, wrap, Color::White());
    EXPECT_LT(gAllocations.load() - before, 64) << (wrap ? "wrapped" : "one line");
    EXPECT_GT(list.vertices().size(), 0u);
    // Only what the screen can show is drawn (the whole text would be 80,000 vertices).
    EXPECT_LT(list.vertices().size(), 12000u) << (wrap ? "wrapped" : "one line");
  }
}
