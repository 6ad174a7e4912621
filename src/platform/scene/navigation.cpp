/*
 * Finds the closest standing point on flat rectangular regions by clamping the asked point into
 * each one and keeping the nearest result. The regions come from the WalkableGround components of
 * the world, whose type check refuses reversed corners; std::clamp needs that order.
 */
#include "platform/scene/navigation.h"

#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace frost {

const TypeInfo& WalkableGround::typeInfo() {
    static const TypeInfo type = TypeBuilder<WalkableGround>("WalkableGround")
                                     .field("regions", &WalkableGround::regions)
                                     .check([](const WalkableGround& g, ReadContext& c) {
                                         for (const WalkableRegion& r : g.regions)
                                             if (r.min.x > r.max.x || r.min.y > r.max.y)
                                                 c.failWith("a walkable region's min must not lie beyond its max");
                                     })
                                     .build();
    return type;
}

std::optional<Vec3> nearestWalkablePoint(const World& world, Vec3 point, float maxDistance) {
    std::optional<Vec3> best;
    float bestDistance = maxDistance;
    for (const WalkableGround* ground : world.findObjectsOfType<WalkableGround>())
        for (const WalkableRegion& r : ground->regions) {
            // The region's y is the world's z. For a region from 0 to 10 both ways at height 0,
            // the point (12, 3, 5) gives (10, 0, 5).
            const Vec3 q{std::clamp(point.x, r.min.x, r.max.x), r.height, std::clamp(point.z, r.min.y, r.max.y)};
            const float d = distance(point, q);
            // A point at exactly maxDistance still counts, and of equal distances the later region
            // wins.
            if (d <= bestDistance) {
                bestDistance = d;
                best = q;
            }
        }
    return best;
}

}  // namespace frost
