#pragma once
// Heap allocations made by the program, counted by allocation_count.cpp's
// replacement of the global operator new. A frame or a wait that allocates
// shows up as a counter next to its time, so a regression is seen in the
// same run that times it.

#include <benchmark/benchmark.h>
#include <cstdint>

namespace frost::bench {

// Calls of operator new since the program began.
std::uint64_t allocationCount();
// The bytes they asked for (what is freed is not taken off).
std::uint64_t allocatedBytes();

// Counter of the allocations made since `before`, per `units` (frames, waits).
inline benchmark::Counter allocationsPer(std::uint64_t before, double units) {
    return benchmark::Counter(units > 0 ? static_cast<double>(allocationCount() - before) / units : 0.0);
}

}  // namespace frost::bench
