#include "platform/physics/LibraryAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace engine::LibraryAllocations {

namespace {
std::atomic<uint64_t> gCount{0};

void* CountedAlloc(size_t size) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

// Blocks taken before the counter was installed came from malloc too, so one free
// serves both.
void CountedFree(void* p) { std::free(p); }
}  // namespace

void Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
    return true;
  }();
  (void)installed;
}

uint64_t Count() { return gCount.load(std::memory_order_relaxed); }

}  // namespace engine::LibraryAllocations
