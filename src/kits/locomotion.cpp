/*
 * Turns the stick's axes into a ground direction seen from the main camera, then steps a body
 * along it. stickWay supplies direction and tilt, paceAt makes a speed of the tilt, and
 * walkByStick turns the body before asking the navigation mesh where the step ends. Nothing is
 * kept between calls. Yaws are in degrees, 0 along +z and 90 along +x.
 */
#include "kits/locomotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation.h"
#include "platform/scene/camera.h"

namespace kits {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Up to this tilt the character walks.
constexpr float kWalkingTilt = 0.5f;

frost::Vec3 flat(frost::Vec3 v) { return frost::normalized({v.x, 0, v.z}); }

float yawOf(frost::Vec3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }

}  // namespace

frost::Vec3 cameraAhead(frost::World& world) {
    const frost::Camera* camera = frost::Camera::main(world);
    if (camera == nullptr) return {0, 0, 1};
    const frost::Quaternion turn = camera->gameObject().rotation();
    // Forward is tried first; looking straight down it has no ground part, and the camera's up,
    // then level, serves instead.
    for (const frost::Vec3 axis : {frost::Vec3{0, 0, 1}, frost::Vec3{0, 1, 0}})
        if (const frost::Vec3 ahead = flat(turn * axis); ahead.length() > 0.5f) return ahead;
    return {0, 0, 1};
}

std::optional<StickWay> stickWay(frost::World& world) {
    const frost::Input& input = frost::Input::of(world);
    const float across = input.axis("Horizontal"), ahead = input.axis("Vertical");
    if (across == 0 && ahead == 0) return std::nullopt;
    const frost::Vec3 forward = cameraAhead(world);
    const frost::Vec3 right{forward.z, 0, -forward.x};
    const frost::Vec3 way = frost::normalized(right * across + forward * ahead);
    if (way.length() == 0) return std::nullopt;
    // Both axes full give 1.41, capped to 1 so that diagonals are no faster.
    return StickWay{way, std::min(1.0f, std::hypot(across, ahead))};
}

float paceAt(const Gait& gait, float tilt) {
    if (tilt <= kWalkingTilt) return gait.walkSpeed * tilt / kWalkingTilt;
    return gait.walkSpeed + (gait.runSpeed - gait.walkSpeed) * (tilt - kWalkingTilt) / (1 - kWalkingTilt);
}

bool walkByStick(frost::GameObject& body, const StickWay& way, const Gait& gait, float seconds) {
    const float facing = yawOf(body.rotation() * frost::Vec3{0, 0, 1});
    // Wraps the difference to the short way round: from 170 to -170 is 20 degrees, not -340.
    const float off = std::remainder(yawOf(way.direction) - facing, 360.0f);
    const float turn = std::clamp(off, -gait.turnSpeed * seconds, gait.turnSpeed * seconds);
    body.setRotation(frost::Quaternion::euler({0, facing + turn, 0}));
    // What the turn left over slows the step: 60 degrees halves it, 90 or more stops it.
    const float stillOff = (off - turn) / kDegrees;
    const float metres = paceAt(gait, way.tilt) * std::max(0.0f, std::cos(stillOff)) * seconds;
    if (metres <= 0) return true;
    const frost::Vec3 from = body.position();
    const auto to = frost::Navigation::of(body.world()).walk(from, from + way.direction * metres);
    if (!to) return false;
    body.setPosition(*to);
    return true;
}

}  // namespace kits
