/*
 * Moves an object along a path over the navigation mesh, a step each frame. SetDestination puts
 * the target on walkable ground and plans a way to it; Update plans again when that way is out of
 * date, then spends the frame's distance on the corners ahead. way_ holds just the corners not yet
 * reached, so the remaining distance is measured from the object's position through them.
 */
#include "platform/navigation/navigation_agent.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/navigation/navigation.h"

namespace frost {

const TypeInfo& NavMeshAgent::typeInfo() {
    static const TypeInfo type = TypeBuilder<NavMeshAgent>("NavMeshAgent")
                                     .field("speed", &NavMeshAgent::speed, Range{0, 1000})
                                     .field("stoppingDistance", &NavMeshAgent::stoppingDistance, Range{0, 1000})
                                     .field("destination", &NavMeshAgent::destination, Range{-100000, 100000})
                                     .field("hasDestination", &NavMeshAgent::hasDestination)
                                     .operation("SetDestination", &NavMeshAgent::SetDestination)
                                     .operation("ResetPath", &NavMeshAgent::ResetPath)
                                     .build();
    return type;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    const auto onGround = Navigation::of(world()).nearestPoint(target, kReachMetres);
    if (!onGround) return false;
    // Sent again where it is going, with some way still to go: that way holds.
    if (hasDestination && planned_ && *onGround == destination && !way_.corners.empty()) return true;
    destination = *onGround;
    hasDestination = true;
    plan();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination = false;
    // Without this, setting hasDestination again by hand with the same destination would leave
    // Update with an empty way that it takes for a current one.
    planned_ = false;
    way_.corners.clear();
}

void NavMeshAgent::plan() {
    Navigation& navigation = Navigation::of(world());
    navigation.path(gameObject().position(), destination, way_);
    if (!way_.corners.empty()) way_.corners.erase(way_.corners.begin());  // where the agent stands
    plannedFor_ = destination;
    // The path question above has already updated the meshes, so this is the version the way was
    // made on.
    meshVersion_ = navigation.version();
    planned_ = true;
}

// An empty way sums to 0 as well, so with a stopping distance of 0 or more Update leaves an agent
// without a way where it is.
float NavMeshAgent::remainingDistance() const {
    if (!hasDestination) return 0;
    float left = 0;
    Vec3 at = gameObject().position();
    for (const Vec3& corner : way_.corners) {
        left += distance(at, corner);
        at = corner;
    }
    return left;
}

void NavMeshAgent::Update() {
    if (!hasDestination) return;
    // destination is a public field and may be written without SetDestination; comparing it with
    // plannedFor_ catches that.
    if (!planned_ || plannedFor_ != destination || meshVersion_ != Navigation::of(world()).version()) plan();
    const float left = remainingDistance();
    if (left <= stoppingDistance) return;
    // Short of the stopping distance, never past it.
    float step = std::min(speed * world().time().deltaTime(), left - stoppingDistance);
    GameObject& o = gameObject();
    Vec3 at = o.position();
    std::size_t reached = 0;
    // One step may pass several corners: a step of 1 m with corners 0.4 m and then 0.3 m on passes
    // both and leaves 0.3 m for the next stretch.
    while (step > 0 && reached < way_.corners.size()) {
        const float toCorner = distance(at, way_.corners[reached]);
        if (toCorner > step) {
            at = moveTowards(at, way_.corners[reached], step);
            break;
        }
        at = way_.corners[reached++];
        step -= toCorner;
    }
    way_.corners.erase(way_.corners.begin(), way_.corners.begin() + static_cast<std::ptrdiff_t>(reached));
    o.setPosition(at);
    if (way_.corners.empty()) return;
    // The corner is taken at the object's own height, so that it turns without tilting on a slope.
    // A corner straight above or below then gives no direction, and the facing is kept.
    const Vec3 ahead{way_.corners.front().x, at.y, way_.corners.front().z};
    if (distance(ahead, at) > 0) o.lookAt(ahead);
}

}  // namespace frost
