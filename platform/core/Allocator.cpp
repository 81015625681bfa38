/*
 * Both functions act through glibc's malloc controls and do nothing when built against another C
 * library.
 */
#include "platform/core/Allocator.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine::allocator {

void ShareOneArena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine::allocator
