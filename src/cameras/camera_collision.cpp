/*
 * Fixes the camera's direction from its parent once, at creation, then each frame picks a distance
 * along that direction and eases the local position towards it. OnCreate has to run before Update,
 * which relies on the stored direction. The check in typeInfo protects the clamp in Update.
 */
#include "cameras/camera_collision.h"

#include <algorithm>
#include <cstdio>

#include "kits/camera_pull_in.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/physics/physics.h"

const frost::TypeInfo& CameraCollision::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<CameraCollision>("CameraCollision")
            .field("minDistance", &CameraCollision::minDistance, frost::Range{0, 10000})
            .field("maxDistance", &CameraCollision::maxDistance, frost::Range{0, 10000})
            .field("smooth", &CameraCollision::smooth, frost::Range{0, 10000})
            .field("dollyDirAdjusted", &CameraCollision::dollyDirAdjusted)
            .field("distance", &CameraCollision::distance, frost::Range{0, 10000})
            .check([](const CameraCollision& c, frost::ReadContext& context) {
                // Equal limits pass. A minimum above the maximum would make std::clamp in Update
                // undefined.
                if (c.minDistance <= c.maxDistance) return;
                char message[128];
                std::snprintf(message, sizeof message, "minDistance (%g) must not lie beyond maxDistance (%g)",
                              static_cast<double>(c.minDistance), static_cast<double>(c.maxDistance));
                context.failWith(message);
            })
            .build();
    return type;
}

void CameraCollision::OnCreate() {
    const frost::Vec3 local = gameObject().localPosition();
    dollyDir = frost::normalized(local);
    distance = local.length();
    if (dollyDir == frost::Vec3{})
        world().log().warning("CameraCollision on " + gameObject().path() +
                              ": the camera sits on its base, so it has no direction to keep; it stays on the base");
}

void CameraCollision::Update() {
    frost::GameObject& camera = gameObject();
    const frost::GameObject* base = camera.parent();
    if (base == nullptr) return;
    // Measured at maxDistance and not at the current distance, so the camera moves back out once
    // nothing blocks the line.
    const frost::Vec3 wanted = base->transformPoint(dollyDir * maxDistance);
    const auto pulled = kits::cameraPullIn(frost::Physics::of(world()), base->position(), wanted, true);
    // With limits 1 and 4, a pull to 0.6 gives 1, and no pull gives 4.
    distance = pulled ? std::clamp(*pulled, minDistance, maxDistance) : maxDistance;
    // With smooth at 10, a frame of 0.02 s covers 0.2 of the remaining gap.
    camera.setLocalPosition(
        frost::lerp(camera.localPosition(), dollyDir * distance, world().time().deltaTime() * smooth));
}
