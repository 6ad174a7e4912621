/*
 * Steers a rig's base from the input axes and carries it after a target. Update adds the input to
 * the running angles rotX and rotY and writes the rotation from them; it never reads the object's
 * own rotation, so the first Update replaces whatever the scene had set. LateUpdate changes only
 * the position.
 */
#include "cameras/camera_follow.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"

const frost::TypeInfo& CameraFollow::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<CameraFollow>("CameraFollow")
            .field("CameraMoveSpeed", &CameraFollow::CameraMoveSpeed, frost::Range{0, 100000})
            .field("CameraFollowObj", &CameraFollow::CameraFollowObj)
            .field("clampAngle", &CameraFollow::clampAngle, frost::Range{0, 180})
            .field("inputSensitivity", &CameraFollow::inputSensitivity, frost::Range{0, 100000})
            .field("CameraObj", &CameraFollow::CameraObj)
            .field("PlayerObj", &CameraFollow::PlayerObj)
            .field("camDistanceXToPlayer", &CameraFollow::camDistanceXToPlayer)
            .field("camDistanceYToPlayer", &CameraFollow::camDistanceYToPlayer)
            .field("camDistanceZToPlayer", &CameraFollow::camDistanceZToPlayer)
            .field("mouseX", &CameraFollow::mouseX)
            .field("mouseY", &CameraFollow::mouseY)
            .field("finalInputX", &CameraFollow::finalInputX)
            .field("finalInputZ", &CameraFollow::finalInputZ)
            .field("smoothX", &CameraFollow::smoothX)
            .field("smoothY", &CameraFollow::smoothY)
            .field("rotY", &CameraFollow::rotY)
            .field("rotX", &CameraFollow::rotX)
            .build();
    return type;
}

void CameraFollow::Start() {
    // Only the position depends on the target: without one, Update still turns the rig.
    if (!CameraFollowObj)
        world().log().warning("CameraFollow on " + gameObject().path() +
                              " has no CameraFollowObj; the rig stays where it is");
}

void CameraFollow::Update() {
    const frost::Input& input = frost::Input::of(world());
    const float h = input.axis("Horizontal");
    const float v = input.axis("Vertical");
    mouseX = input.axis("Horizontal");
    // The sign is flipped here and v is subtracted below, so the two readings add up: v at 0.5
    // gives -0.5 - 0.5 = -1.
    mouseY = -input.axis("Vertical");
    finalInputX = h + mouseX;
    finalInputZ = mouseY - v;
    const float dt = world().time().deltaTime();
    rotY += finalInputX * inputSensitivity * dt;
    // The clamped sum is what is stored, so pushing on at the limit builds up nothing and the
    // reverse input acts at once. The field's range keeps clampAngle from going negative, which
    // std::clamp needs.
    rotX = std::clamp(rotX + finalInputZ * inputSensitivity * dt, -clampAngle, clampAngle);
    gameObject().setRotation(frost::Quaternion::euler({rotX, rotY, 0}));
}

void CameraFollow::LateUpdate() {
    if (!CameraFollowObj) return;
    frost::GameObject& base = gameObject();
    // At 120 metres per second, a frame of 0.02 s allows a step of 2.4 metres.
    base.setPosition(
        frost::moveTowards(base.position(), CameraFollowObj->position(), CameraMoveSpeed * world().time().deltaTime()));
}
