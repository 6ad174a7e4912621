#include "kits/third_person_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kits/camera_pull_in.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace kits {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Of the way out, what is left when the easing out ends.
constexpr float kReachSnap = 1e-4f;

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
    // A camera pulled in before a wall is framed from where it would stand.
    const frost::Vec3 at = reach_ < 1 ? placed_ : camera.position();
    offset_ = undo * (at - target.position());
    look_ = undo * camera.rotation();
    tiltAxis_ = frost::normalized({-offset_.z, 0, offset_.x});
    heading_ = offset_.x == 0 && offset_.z == 0 ? target.rotation().toEuler().y
                                                : std::atan2(-offset_.x, -offset_.z) * kDegrees;
    framed_ = &target;
    reach_ = 1;
}

void ThirdPersonCamera::OnCreate() {
    if (const frost::GameObject* target = mainTarget.get()) {
        Frame(*target);
        framedAt_ = gameObject().position();
    }
}

void ThirdPersonCamera::LateUpdate() {
    const frost::GameObject* target = mainTarget.get();
    if (target == nullptr) return;
    if (target != framed_ || (framedAt_ && *framedAt_ != gameObject().position())) Frame(*target);
    framedAt_.reset();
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
    const frost::Vec3 pivot = target->position() + frost::Vec3{0, kPivotHeight, 0};
    const frost::Vec3 wanted = target->position() + turn * offset_;
    placed_ = wanted;
    const float whole = frost::distance(pivot, wanted);
    float allowed = 1;
    if (const auto pulled = cameraPullIn(frost::Physics::of(world()), pivot, wanted, false); pulled && whole > 0)
        allowed = std::clamp(*pulled, std::min(kMinDistance, whole), whole) / whole;
    // In at once, so that the wall never stands before the target for a
    // frame; back out eased, as the turn is, the last millimetres at once.
    const float out = reach_ + (allowed - reach_) * ease;
    reach_ = allowed < reach_ || allowed - out < kReachSnap ? allowed : out;
    camera.setPosition(reach_ == 1 ? wanted : pivot + (wanted - pivot) * reach_);
    camera.setRotation(turn * look_);
}

}  // namespace kits
