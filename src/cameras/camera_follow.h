#pragma once
// The base of a simple camera rig: turned by the on-screen stick, with the
// pitch held within the clamp angle both ways, and carried towards the
// followed object at its speed after every frame's updates.
//
// The stick's axes are read twice, as a second input (the swipe) would be
// read beside the stick: the combined inputs are twice the horizontal axis
// and minus twice the vertical one, so full right stick turns the rig at
// twice the sensitivity.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class CameraFollow : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float CameraMoveSpeed = 120;  // metres per second
    frost::Ref<frost::GameObject> CameraFollowObj;
    float clampAngle = 80;         // degrees, both ways
    float inputSensitivity = 150;  // degrees per second per unit of combined input
    // Kept with the scene; no script reads them.
    frost::Ref<frost::GameObject> CameraObj;
    frost::Ref<frost::GameObject> PlayerObj;
    float camDistanceXToPlayer = 0;
    float camDistanceYToPlayer = 0;
    float camDistanceZToPlayer = 0;
    float mouseX = 0;
    float mouseY = 0;
    float finalInputX = 0;
    float finalInputZ = 0;
    float smoothX = 0;  // kept with the scene; no script reads them
    float smoothY = 0;
    float rotY = 0;  // degrees, unbounded
    float rotX = 0;  // degrees, within the clamp angle

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
