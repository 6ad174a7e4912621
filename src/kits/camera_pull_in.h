#pragma once
// How near a camera must come to what it looks from for nothing to stand
// between: the kit's third-person camera and the game's collision rig pull
// in alike, to short of the first thing the line from the pivot meets.

#include <optional>

#include "platform/base/math.h"
#include "platform/physics/physics.h"

namespace kits {

// Of the way to what the line met, how much the camera takes: it stops short
// of a wall, so its near plane does not cut into it.
inline constexpr float kCameraHitShare = 0.87f;

// The distance from `pivot` that the camera may come out to on its way to
// `wanted`: kCameraHitShare of the way to the first thing the line meets;
// none when the way is clear. A collider that holds the pivot (the target's
// own body) is looked past. Each camera holds it to its own limits.
std::optional<float> cameraPullIn(const frost::Physics& physics, frost::Vec3 pivot, frost::Vec3 wanted,
                                  bool hitTriggers);

}  // namespace kits
