/*
 * Advances `distance` by speed times the fixed step and puts the object at that point of its path,
 * turned the way it travels. Start places the object once and may set it moving; from then on
 * FixedUpdate acts only while `isMoving` is set. The path does the geometry, while this code
 * decides what happens at the ends of an open one.
 */
#include "platform/paths/path_mover.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/paths/waypoint_path.h"

namespace frost {

const TypeInfo& PathMover::typeInfo() {
    static const TypeInfo type = TypeBuilder<PathMover>("PathMover")
                                     .field("path", &PathMover::path)
                                     .field("speed", &PathMover::speed, Range{-1000, 1000})
                                     .field("loop", &PathMover::loop)
                                     .field("playOnStart", &PathMover::playOnStart)
                                     .field("distance", &PathMover::distance, Range{-100000, 100000})
                                     .field("isMoving", &PathMover::isMoving)
                                     .operation("StartMoving", &PathMover::StartMoving)
                                     .operation("StopMoving", &PathMover::StopMoving)
                                     .build();
    return type;
}

void PathMover::Start() {
    if (!path) {
        world().log().warning("PathMover on " + gameObject().path() + " has no path; it stays where it is");
        return;
    }
    Place();
    if (playOnStart) StartMoving();
}

void PathMover::StartMoving() { isMoving = true; }

void PathMover::StopMoving() { isMoving = false; }

void PathMover::FixedUpdate() {
    if (!isMoving || !path) return;
    const float length = path->totalLength();
    distance += speed * world().time().fixedDeltaTime();
    // The end that counts depends on the sign of the speed: a backward mover finishes at 0, and at
    // speed 0 neither end is reached.
    const bool pastAnEnd = speed > 0 ? distance >= length : speed < 0 && distance <= 0;
    if (!path->closed && pastAnEnd) {
        if (loop && length > 0) {
            // Rounding down keeps the overshoot in both directions: on a length of 100, 103
            // becomes 3 and -2 becomes 98. The check for a positive length keeps this from
            // dividing by zero.
            distance -= length * std::floor(distance / length);  // back round to the start
        } else {
            distance = distance <= 0 ? 0 : length;
            isMoving = false;
        }
    } else {
        // On a closed path this wraps the distance into one lap, whatever `loop` says.
        distance = path->normalizedDistance(distance);
    }
    Place();
}

void PathMover::Place() {
    GameObject& o = gameObject();
    o.setPosition(path->pointAtDistance(distance));
    const Vec3 ahead = path->directionAtDistance(distance) * (speed < 0 ? -1.0f : 1.0f);
    // A path whose runs have no length gives a zero direction; the object then keeps its rotation.
    if (ahead.length() > 0) o.lookAt(o.position() + ahead);
}

}  // namespace frost
