// LibraryAllocations: counts the heap blocks the physics library asks for, so tests
// and benchmarks can check that a steady fixed step allocates nothing.
#pragma once

#include <cstdint>

namespace engine::LibraryAllocations {

// Routes the library's allocations through the counter; safe to call repeatedly.
void Install();
uint64_t Count();

}  // namespace engine::LibraryAllocations
