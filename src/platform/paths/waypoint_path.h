#pragma once
// A path of waypoints through the landscape (a railway line, a stagecoach
// road): straight runs from point to point, in order, and back to the first
// point when the path is closed. Movers and tweens place objects on it by the
// distance travelled along it or by the fraction of its length.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

class WaypointPath : public Component {
public:
    static const TypeInfo& typeInfo();

    // In the path object's own space, so that a level moves its paths with it.
    std::vector<Vec3> waypoints;
    bool closed = false;

    // The waypoints where they stand in the world; worked out again only
    // after the path object (or a parent) moved or the waypoints changed.
    const std::vector<Vec3>& worldWaypoints() const;
    // The length of every run, the closing one included on a closed path.
    float totalLength() const;
    // The point `distance` metres along the path from its first waypoint. On
    // an open path the distance is held to the path's two ends; on a closed
    // one it goes round (a negative distance runs backwards from the start).
    Vec3 pointAtDistance(float distance) const;
    // The point at `fraction` of the total length (0 the start, 1 the end).
    Vec3 pointAtFraction(float fraction) const;
    // The direction of the run at that distance (of unit length; zero on a
    // path whose runs have no length).
    Vec3 directionAtDistance(float distance) const;
    // The distance as pointAtDistance reads it: held or gone round.
    float normalizedDistance(float distance) const;

private:
    struct Spot {
        Vec3 point;
        Vec3 direction;
    };
    Spot spotAt(float distance) const;
    // The run from waypoint i to the next (to the first after the last, on a closed path).
    std::size_t runCount() const;

    mutable std::vector<Vec3> world_;
    mutable float length_ = 0;
    mutable std::vector<Vec3> madeFrom_;  // the waypoints world_ was made from
    mutable bool madeClosed_ = false;
    mutable std::uint32_t madeAt_ = 0;  // the object's transform version then; 0 never
};

}  // namespace frost
