#include "platform/scene/camera.h"

#include <cmath>
#include <numbers>

#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace frost {

const TypeInfo& Camera::typeInfo() {
    static const TypeInfo type = TypeBuilder<Camera>("Camera")
                                     .field("fieldOfView", &Camera::fieldOfView, Range{1, 179})
                                     .field("pixelWidth", &Camera::pixelWidth, Range{1, 16384})
                                     .field("pixelHeight", &Camera::pixelHeight, Range{1, 16384})
                                     .build();
    return type;
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec3 local = gameObject().rotation().inverse() * (point - gameObject().position());
    const float halfHeight = static_cast<float>(pixelHeight) * 0.5f;
    const float focal = halfHeight / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {static_cast<float>(pixelWidth) * 0.5f + local.x / depth * focal, halfHeight + local.y / depth * focal, local.z};
}

Camera* Camera::main(World& world) {
    GameObject* o = world.findWithTag("MainCamera");
    return o ? o->getComponent<Camera>() : nullptr;
}

}  // namespace frost
