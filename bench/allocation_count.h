#pragma once
// A frame or a wait that allocates shows up as a counter next to its time,
// so a regression is seen in the same run that times it.

#include <benchmark/benchmark.h>
#include <cstdint>

#include "heap_allocations.h"

namespace frost::bench {

// Counter of the allocations made since `before`, per `units` (frames, waits).
inline benchmark::Counter allocationsPer(std::uint64_t before, double units) {
    return benchmark::Counter(units > 0 ? static_cast<double>(allocationCount() - before) / units : 0.0);
}

}  // namespace frost::bench
