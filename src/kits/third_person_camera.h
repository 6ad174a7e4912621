#pragma once
// Stand-in for the shooter kit's third-person camera: the settings the game
// changes (lock, rotation smoothing, followed target, swipe sensitivities)
// and the orbit they steer.
//
// The camera keeps the place and the framing the scene gives it from its
// target, taken as the scene is made, before any start has moved anything:
// a start that moves only the target (free play's random start point) has
// the camera follow the target there. A start that places the camera itself
// (a level's start point) frames it anew from where it is put, at the end
// of that first frame. The camera orbits the target from there: after every
// frame's updates it stands at that offset from the target, turned about
// the target's vertical by `yaw` and tilted over it by `tilt`. Unlocked
// (swipe mode), swipes across the touch pad turn it; locked (auto mode), it
// swings round behind the target's facing. Either way it eases towards
// where it is turned to by `rotationSmoothing` of the way per second. A new
// target is followed from where the camera stands, without a jump.
//
// When something solid stands between the target's head and the camera's
// place, the camera comes in along that line to short of it, as the game's
// collision rig does (camera_pull_in.h), no nearer than kMinDistance; it
// comes in at once and eases back out when the way clears. Trigger volumes
// and the target's own body never count.

#include <optional>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kits {

class ThirdPersonCamera : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    bool lockCamera = false;
    float rotationSmoothing = 6;  // of the way to the wanted turn, per second
    frost::Ref<frost::GameObject> mainTarget;
    float sensitivityHorizontal = 2;  // turns of kDegreesPerSwipe per screen height swiped
    float sensitivityVertical = 2;
    float minTilt = -25, maxTilt = 45;    // degrees over the target (up) from the framing, both ways
    float yaw = 0, tilt = 0;              // degrees from the framing, as the camera stands now
    float wantedYaw = 0, wantedTilt = 0;  // degrees, as swipes or auto mode turn it

    // A swipe of one screen height turns a camera of sensitivity 1 this far.
    static constexpr float kDegreesPerSwipe = 90;
    // Where on the target the camera looks from when it checks its way: a
    // standing figure's head.
    static constexpr float kPivotHeight = 1.6f;
    // The nearest a pulled-in camera comes to that pivot, metres.
    static constexpr float kMinDistance = 1;

    void OnCreate() override;
    void LateUpdate() override;

private:
    // Takes the framing: the camera's offset from `target` and its own
    // rotation, as they would stand unturned.
    void Frame(const frost::GameObject& target);
    frost::Quaternion Turn(float yawDegrees, float tiltDegrees) const;

    const frost::GameObject* framed_ = nullptr;  // the target the framing was taken from
    frost::Vec3 offset_;
    frost::Quaternion look_;
    frost::Vec3 tiltAxis_;  // the framing's own right, level
    float heading_ = 0;     // degrees: where the framing looks across the ground
    float reach_ = 1;       // of the way from the pivot to the orbit's place, where the camera stands
    frost::Vec3 placed_;    // the orbit's place, before any pull-in
    // Where the scene's framing was taken, until the first frame's end: a
    // camera found elsewhere then was placed by a start.
    std::optional<frost::Vec3> framedAt_;
};

}  // namespace kits
