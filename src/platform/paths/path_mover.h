#pragma once
// Moves its object along a waypoint path at a steady speed in game time, one
// fixed step at a time, so that trigger volumes along the way see it arrive
// in the physics step it gets there (a paused game holds it where it is). It
// faces along the run it is on.
//
// `distance` is where on the path the object stands: set in the scene, it
// spaces the cars of a train along one line. At its start the mover puts its
// object there. An open path ends the movement at its last waypoint unless
// the mover loops, which takes it back to the first.

#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace frost {

class WaypointPath;

class PathMover : public Component {
public:
    static const TypeInfo& typeInfo();

    Ref<WaypointPath> path;
    float speed = 10;  // metres per second of game time
    bool loop = false;
    bool playOnStart = false;
    float distance = 0;
    bool isMoving = false;

    void Start() override;
    void FixedUpdate() override;

    void StartMoving();
    void StopMoving();

private:
    void Place();
};

}  // namespace frost
