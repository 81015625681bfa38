// F1 opens and closes the overlay; closed, it takes no other event and its frame hooks
// neither allocate nor record anything; open, it records the frame timings.
#include <atomic>
#include <cstdlib>
#include <new>

#include "OverlayFixture.h"
#include "platform/core/Time.h"
#include "platform/overlay/DevOverlay.h"

namespace {
// Atomic because the replaced operators serve the whole program, whatever thread allocates. It is
// initialised as a constant, so it is ready before other static objects start allocating.
std::atomic<long> gAllocations{0};
}

// Counts each allocation in the program. Memory comes from malloc, so every matching delete below
// has to release it with free.
void* operator new(std::size_t n) {
  ++gAllocations;
  // malloc(0) may return null, which would look like running out of memory and throw, so a request
  // for 0 bytes asks for 1.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(n ? n : 1);
}
// Forwards to the single-object form, which counts the allocation once.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using overlaytest::Key;
using overlaytest::MouseMotion;

namespace {

struct Toggle : overlaytest::OverlayFixture {
  DevOverlay overlay;  // no window: nothing is drawn
};

TEST_F(Toggle, F1PressOpensAndClosesAndIsAlwaysTaken) {
  EXPECT_FALSE(overlay.isOpen());
  EXPECT_TRUE(overlay.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F1)));
  EXPECT_TRUE(overlay.isOpen());
  EXPECT_TRUE(overlay.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_F1)));
  EXPECT_TRUE(overlay.isOpen());
  EXPECT_TRUE(overlay.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F1)));
  EXPECT_FALSE(overlay.isOpen());
}

TEST_F(Toggle, HeldF1RepeatsDoNotFlicker) {
  overlay.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F1));
  // Five repeats after one press make six key-down events. If repeats toggled too, the even count
  // would leave the overlay closed.
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(overlay.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F1, /*repeat=*/true)));
  EXPECT_TRUE(overlay.isOpen());
}

TEST_F(Toggle, OtherEventsPassThroughWhileClosedAndWithoutInterface) {
  for (const InputEvent& e :
       {Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_F2), MouseMotion(20, 20)}) {
    EXPECT_FALSE(overlay.HandleEvent(e));
  }
  overlay.SetOpen(true);
  // Open with no window there is no interface to want them.
  EXPECT_FALSE(overlay.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W)));
  EXPECT_FALSE(overlay.HandleEvent(MouseMotion(20, 20)));
}

TEST_F(Toggle, ClosedHooksAllocateAndRecordNothing) {
  Load([](Scene& s) { s.CreateEntity("Thing").AddComponent<overlaytest::Mover>(); });
  Runtime::Get().AddSystem(&overlay);
  // Runs a few whole frames first, so that allocations made only at the start fall outside the
  // count.
  Frames(3);
  const long before = gAllocations.load();
  // Calls the hooks directly instead of running frames, so allocations by the rest of the runtime
  // cannot spoil the count.
  for (int i = 0; i < 100; ++i) {
    overlay.BeginFrame();
    overlay.FixedStep(Time::fixedDeltaTime());
    overlay.Update(0.016f);
    overlay.LateUpdate(0.016f);
    overlay.Render();
    overlay.EndFrame();
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(overlay.timings().count(), 0);
  // The runtime was given a plain pointer to a member of this fixture, so it is taken back before
  // the test ends.
  Runtime::Get().RemoveSystem(&overlay);
}

TEST_F(Toggle, OpenRecordsFrameTimeAndFixedSteps) {
  Load([](Scene&) {});
  Runtime::Get().AddSystem(&overlay);
  overlay.SetOpen(true);
  // 1/25 s frames hold two fixed steps of 0.02 s each.
  for (int i = 0; i < 4; ++i) Runtime::Get().RunFrame(0.04);
  EXPECT_EQ(overlay.timings().count(), 4);
  EXPECT_EQ(overlay.timings().lastFixedSteps(), 2);
  // The expected value comes from the unscaled clock, turned from seconds into milliseconds, so
  // the graph shows real frame time and not game time.
  EXPECT_NEAR(overlay.timings().lastFrameMilliseconds(), 1000.0f * Time::unscaledDeltaTime(), 1e-3f);
  EXPECT_GE(overlay.timings().lastFixedMilliseconds(), 0.0f);
  overlay.SetOpen(false);
  overlay.SetOpen(true);
  EXPECT_EQ(overlay.timings().count(), 0);  // reopening starts a fresh graph
  Runtime::Get().RemoveSystem(&overlay);
}

}  // namespace
