#pragma once
// Seeded random source. The generator and the range mappings are our own so
// that the same seed gives the same run on every compiler and library.

#include <cstdint>

#include "platform/base/math.h"

namespace frost {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // Integer uniformly drawn from [min, max); returns min when max <= min.
    int range(int min, int max);
    // Float uniformly drawn from [min, max], both ends included.
    float range(float min, float max);
    // Point uniformly drawn inside the unit circle.
    Vec2 insideUnitCircle();
    std::uint32_t next();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace frost
