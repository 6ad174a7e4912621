#include "platform/base/random.h"

#include <cmath>
#include <numbers>

namespace frost {

// PCG32 (XSH-RR): small state, good statistics, fixed output for a seed.
void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased for any span.
    std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const auto threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32u));
}

float Random::range(float min, float max) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
    const std::uint32_t bits = next() % ((1u << 24u) + 1u);
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24u);
    return min + (max - min) * t;
}

Vec2 Random::insideUnitCircle() {
    const float angle = range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float radius = std::sqrt(range(0.0f, 1.0f));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace frost
