/*
 * Moves an object in a straight line towards a destination that SetDestination has placed on
 * walkable ground. Each Update takes one step, limited by speed and by the stopping distance, then
 * turns the object. The path between is not checked against the regions. Arriving does not clear
 * hasDestination, so the agent sets off again if it is moved away.
 */
#include "platform/scene/navigation_agent.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/scene/navigation.h"

namespace frost {

const TypeInfo& NavMeshAgent::typeInfo() {
    static const TypeInfo type = TypeBuilder<NavMeshAgent>("NavMeshAgent")
                                     .field("speed", &NavMeshAgent::speed, Range{0, 1000})
                                     .field("stoppingDistance", &NavMeshAgent::stoppingDistance, Range{0, 1000})
                                     .field("destination", &NavMeshAgent::destination, Range{-100000, 100000})
                                     .field("hasDestination", &NavMeshAgent::hasDestination)
                                     .operation("SetDestination", &NavMeshAgent::SetDestination)
                                     .build();
    return type;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    const auto onGround = nearestWalkablePoint(world(), target, kReachMetres);
    if (!onGround) return false;
    destination = *onGround;
    hasDestination = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    return hasDestination ? distance(gameObject().position(), destination) : 0.0f;
}

void NavMeshAgent::Update() {
    if (!hasDestination) return;
    GameObject& o = gameObject();
    const Vec3 at = o.position();
    const float left = distance(at, destination);
    // This also keeps the step below from being negative. With 1.05 left, a stopping distance of 1
    // and 0.07 of travel due, the step is 0.05.
    if (left <= stoppingDistance) return;
    // Short of the stopping distance, never past it.
    const float step = std::min(speed * world().time().deltaTime(), left - stoppingDistance);
    const Vec3 next = moveTowards(at, destination, step);
    o.setPosition(next);
    // Looking at a point of its own height turns the agent without tilting it; straight above or
    // below the destination there is no direction to face.
    const Vec3 ahead{destination.x, next.y, destination.z};
    if (distance(ahead, next) > 0) o.lookAt(ahead);
}

}  // namespace frost
