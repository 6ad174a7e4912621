/*
 * Turns two separately assigned transforms from the stick in each physics step, without storing
 * any angle: each turn is multiplied onto the rotation the transform has at that moment. Either
 * transform may be unset, and the other still turns.
 */
#include "cameras/rotate_camera.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"

const frost::TypeInfo& RotateCamera::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<RotateCamera>("RotateCamera")
            .field("RotationSpeed", &RotateCamera::RotationSpeed, frost::Range{-100000, 100000})
            .field("verticalRotationSpeed", &RotateCamera::verticalRotationSpeed, frost::Range{-100000, 100000})
            .field("OriginTransform", &RotateCamera::OriginTransform)
            .field("CameraTransformForVertical", &RotateCamera::CameraTransformForVertical)
            .build();
    return type;
}

namespace {
// A turn about one of the object's own axes.
void turn(frost::GameObject* object, frost::Vec3 ownAxis, float degrees) {
    // The new turn stands on the right of the product, so its axis is read in the object's own
    // frame; on the left it would be the parent's.
    if (object) object->setLocalRotation(object->localRotation() * frost::Quaternion::angleAxis(degrees, ownAxis));
}
}  // namespace

void RotateCamera::FixedUpdate() {
    const frost::Input& input = frost::Input::of(world());
    const float step = world().time().fixedDeltaTime();
    // Full stick at speed 15 with a 0.02 s step turns 0.3 degrees.
    turn(OriginTransform.get(), {0, 1, 0}, input.axis("Horizontal") * step * RotationSpeed);
    turn(CameraTransformForVertical.get(), {-1, 0, 0}, input.axis("Vertical") * step * verticalRotationSpeed);
}
