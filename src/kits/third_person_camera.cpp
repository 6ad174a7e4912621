#include "kits/third_person_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace kits {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The turn from `from` to `to` the short way round, in (-180, 180].
float shortWay(float from, float to) {
    const float turn = std::remainder(to - from, 360.0f);
    return turn == -180 ? 180 : turn;
}

}  // namespace

frost::Quaternion ThirdPersonCamera::Turn(float yawDegrees, float tiltDegrees) const {
    return frost::Quaternion::angleAxis(yawDegrees, {0, 1, 0}) * frost::Quaternion::angleAxis(tiltDegrees, tiltAxis_);
}

void ThirdPersonCamera::Frame(const frost::GameObject& target) {
    const frost::GameObject& camera = gameObject();
    // Taken as it would stand unturned, so that a new target changes nothing
    // of where the camera stands or how it is turned.
    const frost::Quaternion undo = Turn(yaw, tilt).inverse();
    offset_ = undo * (camera.position() - target.position());
    look_ = undo * camera.rotation();
    tiltAxis_ = frost::normalized({-offset_.z, 0, offset_.x});
    heading_ = offset_.x == 0 && offset_.z == 0 ? target.rotation().toEuler().y
                                                : std::atan2(-offset_.x, -offset_.z) * kDegrees;
    framed_ = &target;
}

void ThirdPersonCamera::LateUpdate() {
    const frost::GameObject* target = mainTarget.get();
    if (target == nullptr) return;
    if (target != framed_) Frame(*target);
    if (lockCamera) {
        // Behind the target: the framing's heading turned onto its facing.
        const float behind = target->rotation().toEuler().y - heading_;
        wantedYaw = yaw + shortWay(yaw, behind);
        wantedTilt = 0;
    } else {
        const frost::Vec2 swipe = frost::Input::of(world()).swipeThisFrame();
        wantedYaw += swipe.x * sensitivityHorizontal * kDegreesPerSwipe;
        // Swiping up looks up: the camera goes down behind the target.
        wantedTilt = std::clamp(wantedTilt - swipe.y * sensitivityVertical * kDegreesPerSwipe, minTilt, maxTilt);
    }
    const float ease = std::clamp(rotationSmoothing * world().time().deltaTime(), 0.0f, 1.0f);
    yaw += (wantedYaw - yaw) * ease;
    tilt += (wantedTilt - tilt) * ease;
    const frost::Quaternion turn = Turn(yaw, tilt);
    frost::GameObject& camera = gameObject();
    camera.setPosition(target->position() + turn * offset_);
    camera.setRotation(turn * look_);
}

}  // namespace kits
