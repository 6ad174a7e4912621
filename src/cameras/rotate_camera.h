#pragma once
// A touch-pad camera: each physics step the on-screen stick turns one
// transform about its own vertical axis and another about its own horizontal
// axis, in the step's game time, so that slow motion's shorter steps turn it
// as far per game second and a stopped clock not at all. The vertical turn
// has no limit of its own.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class RotateCamera : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float RotationSpeed = 15;          // degrees per second per unit of horizontal input
    float verticalRotationSpeed = 15;  // degrees per second per unit of vertical input
    frost::Ref<frost::GameObject> OriginTransform;
    frost::Ref<frost::GameObject> CameraTransformForVertical;

    void FixedUpdate() override;
};
