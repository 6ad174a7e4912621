/*
 * Turns local waypoints into world points and answers queries by distance along them. Every query
 * passes through worldWaypoints, which rebuilds the cached points and length when the transform
 * version, `closed` or the waypoints differ from those last used. spotAt finds point and direction
 * in one walk over the runs, so the two agree. The const methods write to these mutable caches.
 */
#include "platform/paths/waypoint_path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/data/type_builder.h"

namespace frost {

const TypeInfo& WaypointPath::typeInfo() {
    static const TypeInfo type = TypeBuilder<WaypointPath>("WaypointPath")
                                     .field("waypoints", &WaypointPath::waypoints, Range{-100000, 100000})
                                     .field("closed", &WaypointPath::closed)
                                     .check([](const WaypointPath& p, ReadContext& c) {
                                         if (p.waypoints.size() < 2)
                                             c.failWith("a path needs at least two waypoints, got " +
                                                        std::to_string(p.waypoints.size()));
                                     })
                                     .build();
    return type;
}

const std::vector<Vec3>& WaypointPath::worldWaypoints() const {
    const GameObject& o = gameObject();
    const std::uint32_t version = o.transformVersion();
    // The waypoints are a public field that can change without notice, so they are compared by
    // value, after the cheaper checks.
    if (version == madeAt_ && closed == madeClosed_ && waypoints == madeFrom_) return world_;
    const Vec3 origin = o.position();
    const Quaternion turn = o.rotation();
    const Vec3 size = o.lossyScale();
    world_.clear();
    for (const Vec3& p : waypoints) world_.push_back(transformPoint(origin, turn, size, p));
    madeFrom_ = waypoints;
    madeClosed_ = closed;
    madeAt_ = version;
    length_ = 0;
    // runCount reads world_, so the points must be complete before this loop. The remainder joins
    // the last point to the first on a closed path: with 4 points, run 3 goes from point 3 to
    // point 0.
    for (std::size_t i = 0; i < runCount(); ++i) length_ += distance(world_[i], world_[(i + 1) % world_.size()]);
    return world_;
}

std::size_t WaypointPath::runCount() const {
    if (world_.size() < 2) return 0;
    return closed ? world_.size() : world_.size() - 1;
}

float WaypointPath::totalLength() const {
    worldWaypoints();
    return length_;
}

float WaypointPath::normalizedDistance(float d) const {
    const float length = totalLength();
    if (length <= 0) return 0;
    if (!closed) return std::clamp(d, 0.0f, length);
    const float wrapped = std::fmod(d, length);
    // fmod keeps the sign of its first argument: -30 on a length of 100 stays -30 and becomes 70
    // here.
    return wrapped < 0 ? wrapped + length : wrapped;
}

WaypointPath::Spot WaypointPath::spotAt(float d) const {
    const std::vector<Vec3>& points = worldWaypoints();
    // With no waypoints the object's own position is the answer, with a zero direction.
    if (points.empty()) return {gameObject().position(), {}};
    float left = normalizedDistance(d);
    Spot end{points.front(), {}};  // where rounding past the last run ends
    for (std::size_t i = 0; i < runCount(); ++i) {
        const Vec3 from = points[i], to = points[(i + 1) % points.size()];
        const float length = distance(from, to);
        // Two waypoints in the same place give no direction, and the division below needs a length
        // above zero.
        if (length <= 0) continue;
        const Vec3 direction = (to - from) * (1 / length);
        // A distance that falls exactly on a waypoint belongs to the run arriving there. With runs
        // of 10 and 20, a distance of 25 leaves 15 for the second run.
        if (left <= length) return {from + direction * left, direction};
        left -= length;
        end = {to, direction};
    }
    return end;
}

Vec3 WaypointPath::pointAtDistance(float d) const { return spotAt(d).point; }

Vec3 WaypointPath::pointAtFraction(float fraction) const { return pointAtDistance(fraction * totalLength()); }

Vec3 WaypointPath::directionAtDistance(float d) const { return spotAt(d).direction; }

}  // namespace frost
