/*
 * Projects between world space and screen pixels with a pinhole model. Both directions share one
 * focal length in pixels, taken from the vertical field of view and the screen height, so they
 * agree with each other. Position and rotation come from the camera's game object at each call.
 */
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

namespace {
// Pixels from the screen's centre to a point one metre ahead and one metre up.
float focalLength(const Camera& c) {
    // Dividing by 360 halves the angle as it turns degrees to radians. At 60 degrees and 1080
    // pixels this is 540 / tan(30°), about 935.
    return static_cast<float>(c.pixelHeight) * 0.5f / std::tan(c.fieldOfView * std::numbers::pi_v<float> / 360.0f);
}
}  // namespace

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec3 local = gameObject().rotation().inverse() * (point - gameObject().position());
    const float halfHeight = static_cast<float>(pixelHeight) * 0.5f;
    const float focal = focalLength(*this);
    // Keeps the division finite for a point in the camera's own plane; the z returned is still the
    // true depth.
    const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {static_cast<float>(pixelWidth) * 0.5f + local.x / depth * focal, halfHeight + local.y / depth * focal, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const float focal = focalLength(*this);
    // The focal length is measured at depth 1, hence z is 1 here.
    const Vec3 local{(pixel.x - static_cast<float>(pixelWidth) * 0.5f) / focal,
                     (pixel.y - static_cast<float>(pixelHeight) * 0.5f) / focal, 1};
    return {gameObject().position(), normalized(gameObject().rotation() * local)};
}

Camera* Camera::main(World& world) {
    GameObject* o = world.findWithTag("MainCamera");
    return o ? o->getComponent<Camera>() : nullptr;
}

}  // namespace frost
