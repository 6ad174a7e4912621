#pragma once
// Moves its object steadily along a path through waypoints: each frame the
// share of the path travelled grows by its rate times the frame time, and
// the object is put there, facing along the path. At the first rate the
// whole way takes 50 seconds; the share goes on growing past the end, where
// the object stays.

#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace frost {
class WaypointPath;
}

class PercentPathMover : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // The waypoints, held by a waypoint path in the scene.
    frost::Ref<frost::WaypointPath> waypointArray;
    float percentsPerSecond = 0.02f;
    float currentPathPercent = 0;

    void Start() override;
    void Update() override;
};
