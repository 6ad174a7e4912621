#pragma once
// A component's places in the lists it is on, kept by the world by the
// component's instance slot rather than in the component: a frame hook then
// streams a component's own members and little else.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/type_info.h"

namespace frost {

struct ComponentPlaces {
    std::array<std::int32_t, kFrameHookCount> inHook{-1, -1, -1, -1};
    std::uint32_t inType = 0;
    std::int32_t firstSequence = -1;  // the scheduler's records link the rest
};

using ComponentPlaceTable = std::vector<ComponentPlaces>;

}  // namespace frost
