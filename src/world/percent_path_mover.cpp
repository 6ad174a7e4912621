/*
 * Adds to a travelled share each frame and places the object on its path by that share, where 1 is
 * the whole path. The share grows even while no waypointArray is set.
 */
#include "world/percent_path_mover.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/paths/path_tween.h"
#include "platform/paths/waypoint_path.h"

const frost::TypeInfo& PercentPathMover::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<PercentPathMover>("PercentPathMover")
            .field("waypointArray", &PercentPathMover::waypointArray)
            .field("percentsPerSecond", &PercentPathMover::percentsPerSecond, frost::Range{-100, 100})
            .privateField("currentPathPercent", &PercentPathMover::currentPathPercent)
            .build();
    return type;
}

void PercentPathMover::Start() {
    if (!waypointArray)
        world().log().warning("PercentPathMover on " + gameObject().path() +
                              " has no waypointArray; it stays where it is");
}

void PercentPathMover::Update() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: at 0.02, a frame
    // of 0.5 seconds adds 0.01. A negative rate lowers the share.
    currentPathPercent += percentsPerSecond * world().time().deltaTime();
    if (waypointArray) frost::tweenPutOnPath(gameObject(), *waypointArray, currentPathPercent);
}
