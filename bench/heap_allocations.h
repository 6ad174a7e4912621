#pragma once
// Heap allocations made by the program, counted by allocation_count.cpp's
// replacement of the global operator new, for any program that links it in:
// the benches, and the test that holds steady frames to none.

#include <cstdint>

namespace frost::bench {

// Calls of operator new since the program began.
std::uint64_t allocationCount();
// The bytes they asked for (what is freed is not taken off).
std::uint64_t allocatedBytes();

}  // namespace frost::bench
