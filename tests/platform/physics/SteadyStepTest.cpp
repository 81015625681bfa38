// A steady fixed step of a busy world allocates nothing: neither our code nor the
// physics library asks the heap for memory once every pair has been seen.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"
#include "platform/core/Random.h"

namespace {
std::atomic<uint64_t> gNews{0};
}

// Counts every allocation in this test program; the pair goes through malloc/free.
// Sanitizer builds keep their own allocator (and only the library count is checked).
#if !defined(__SANITIZE_ADDRESS__)
#define PROWL_COUNTS_NEW 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  gNews.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace {

using engine::Entity;
using engine::Vec3;

TEST_F(PhysicsFixture, SteadyStepAllocatesNothing) {
  auto terrain = Ground(120, 0.0f, 0.0f, Vec3(-60, 0, -60));
  for (size_t i = 0; i < terrain->heights.size(); ++i) {
    terrain->heights[i] =
        1.5f * std::sin(0.2f * static_cast<float>(i % 121)) * std::cos(0.13f * static_cast<float>(i / 121));
  }
  MakeGround(terrain);
  for (int i = 0; i < 20; ++i) {
    Entity& v = Make("Volume", Vec3(-40.0f + 4.0f * static_cast<float>(i), 1, 0), i % 2 ? "Water" : "Food");
    v.AddComponent<engine::TriggerVolume>(Vec3(3, 4, 30));
    v.AddComponent<ContactRecorder>();
  }
  std::vector<engine::PhysicsBody*> animals;
  for (int i = 0; i < 60; ++i) {
    const float x = -45.0f + static_cast<float>(i % 10) * 9.0f,
                z = -12.0f + static_cast<float>(i / 10) * 4.0f;
    Entity& a = Make("Animal", Vec3(x, terrain->HeightAt(x, z) + 0.1f, z), "Enemy");
    auto& b = a.AddComponent<engine::PhysicsBody>();
    b.freezeRotation = true;
    b.isKinematic = i % 3 == 0;
    a.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
    Entity& box = Make("Strike", Vec3(0, 0.8f, 0.6f), "Enemy", &a);
    box.AddComponent<engine::BoxCollider>(Vec3(0.5f)).isTrigger = true;
    animals.push_back(&b);
  }
  auto& w = world();
  float t = 0.0f;
  auto step = [&] {
    t += 0.02f;
    for (size_t i = 0; i < animals.size(); ++i) {
      engine::PhysicsBody& b = *animals[i];
      const Vec3 dir(std::sin(t * 0.3f + static_cast<float>(i)), 0,
                     std::cos(t * 0.3f + static_cast<float>(i)));
      if (b.isKinematic) {
        b.transform().TranslateWorld(dir * 0.06f);
      } else {
        b.SetVelocity(Vec3(dir.x * 3.0f, b.velocity().y, dir.z * 3.0f));
      }
    }
    w.FixedStep(0.02f);
  };
  for (int i = 0; i < 1500; ++i) step();  // every pair the walk makes has been seen
  const size_t calls = ContactLog().size();
  ContactLog().clear();
  ContactLog().reserve(calls * 2 + 64);
  const uint64_t lib = engine::PhysicsWorld::libraryAllocations();
  const uint64_t news = gNews.load();
  for (int i = 0; i < 300; ++i) step();
  EXPECT_EQ(engine::PhysicsWorld::libraryAllocations() - lib, 0u);
#if PROWL_COUNTS_NEW
  // The recorder's own log lines are the only allocations left: one per callback.
  EXPECT_LE(gNews.load() - news, ContactLog().size() * 2);
#else
  (void)news;
#endif
  EXPECT_GT(calls, 0u) << "the walk crosses volumes";
}

}  // namespace
