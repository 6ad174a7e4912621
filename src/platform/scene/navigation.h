#pragma once
// Walkable ground: the regions of a scene where characters can stand, each
// a rectangle in x and z at a height. It stands in for the engine's
// navigation mesh where the game asks for "the nearest walkable point".

#include <optional>
#include <tuple>
#include <vector>

#include "platform/data/codecs.h"
#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

struct WalkableRegion {
    Vec2 min;  // x and z
    Vec2 max;
    float height = 0;
    static constexpr auto fields() {
        return std::tuple{StructField{"min", &WalkableRegion::min}, StructField{"max", &WalkableRegion::max},
                          StructField{"height", &WalkableRegion::height}};
    }
};

class WalkableGround : public Component {
public:
    static const TypeInfo& typeInfo();
    std::vector<WalkableRegion> regions;
};

// The walkable point nearest to `point` within `maxDistance`, over every
// active walkable ground of the scene; none when nothing is that close.
std::optional<Vec3> nearestWalkablePoint(const World& world, Vec3 point, float maxDistance);

}  // namespace frost
