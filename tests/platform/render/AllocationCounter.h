// AllocationCounter: counts calls of the global operator new in this test program, so
// a test can prove a steady frame allocates nothing.
#pragma once

#include <cstddef>

namespace rendertest {
size_t AllocationCount();
}
