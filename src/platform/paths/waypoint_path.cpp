#include "platform/paths/waypoint_path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/data/type_builder.h"

namespace frost {
namespace {

// The runs of the path, each from one waypoint to the next.
std::vector<std::pair<Vec3, Vec3>> runsOf(const std::vector<Vec3>& points, bool closed) {
    std::vector<std::pair<Vec3, Vec3>> runs;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) runs.emplace_back(points[i], points[i + 1]);
    if (closed && points.size() >= 2) runs.emplace_back(points.back(), points.front());
    return runs;
}

}  // namespace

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

std::vector<Vec3> WaypointPath::worldWaypoints() const {
    const GameObject& o = gameObject();
    const Vec3 origin = o.position();
    const Quaternion turn = o.rotation();
    const Vec3 size = o.lossyScale();
    std::vector<Vec3> out;
    out.reserve(waypoints.size());
    for (const Vec3& p : waypoints) out.push_back(transformPoint(origin, turn, size, p));
    return out;
}

float WaypointPath::totalLength() const {
    float length = 0;
    for (const auto& [from, to] : runsOf(worldWaypoints(), closed)) length += distance(from, to);
    return length;
}

float WaypointPath::normalizedDistance(float d) const {
    const float length = totalLength();
    if (length <= 0) return 0;
    if (!closed) return std::clamp(d, 0.0f, length);
    const float wrapped = std::fmod(d, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

WaypointPath::Spot WaypointPath::spotAt(float d) const {
    const std::vector<Vec3> points = worldWaypoints();
    if (points.empty()) return {gameObject().position(), {}};
    float left = normalizedDistance(d);
    Spot end{points.front(), {}};  // where rounding past the last run ends
    for (const auto& [from, to] : runsOf(points, closed)) {
        const float length = distance(from, to);
        if (length <= 0) continue;
        const Vec3 direction = (to - from) * (1 / length);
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
