// The frame loop allocates nothing in steady state: building the draw list and routing
// pointer events of an unchanged interface must not touch the heap.
#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"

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
