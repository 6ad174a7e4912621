#pragma once
// The camera below a rig's base: kept at the maximum distance from the base
// along the direction it had from it in the scene, and pulled in when
// something stands between the base and where the camera wants to be (to
// 0.87 of the way to it, no nearer than the minimum distance), easing each
// frame towards the wanted place.
//
// The base follows the player into the player's own body, so the line to the
// camera looks past whatever holds its start.

#include "platform/core/component.h"
#include "platform/base/math.h"

class CameraCollision : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float minDistance = 1;
    float maxDistance = 4;
    float smooth = 10;             // per second
    frost::Vec3 dollyDirAdjusted;  // kept with the scene; no script reads it
    // The wanted distance; at creation, the camera's distance from its base.
    float distance = 0;

    void OnCreate() override;
    void Update() override;

private:
    frost::Vec3 dollyDir;
};
