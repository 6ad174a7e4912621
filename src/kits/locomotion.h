#pragma once
// How the kits' characters walk by the on-screen stick. Its axes are a way
// on the ground as the main camera sees it: Vertical ahead of the camera,
// Horizontal to its right. Its tilt sets the pace: up to half a tilt a walk
// (at the walking speed there), beyond it a run (the running speed at full
// tilt). The character turns to face the way at its turning speed, slowed
// while it still faces away (not at all while it faces more than a right
// angle off), and steps over the navigation mesh: held at its edges (a wall,
// the end of the ground), at the ground's height. The player controller
// walks the player by it in each physics step, and rides the horse so.

#include <optional>

#include "platform/core/game_object.h"
#include "platform/base/math.h"

namespace kits {

struct Gait {
    float walkSpeed;  // metres a second at half a tilt
    float runSpeed;   // at full tilt
    float turnSpeed;  // degrees a second
};

struct StickWay {
    frost::Vec3 direction;  // on the ground, of length 1
    float tilt;             // 0 to 1
};

// Ahead of the main camera on the ground, the way a full up stick walks; a
// camera that looks straight down has its top ahead. Without a camera, +z.
frost::Vec3 cameraAhead(frost::World& world);

// The stick's way; none while it stands in the middle.
std::optional<StickWay> stickWay(frost::World& world);

// Metres a second at `tilt`.
float paceAt(const Gait& gait, float tilt);

// One step of `seconds` of `body` along `way`; false (and the body left where
// it stands, though turned) when the step would start off the navigation mesh.
bool walkByStick(frost::GameObject& body, const StickWay& way, const Gait& gait, float seconds);

}  // namespace kits
