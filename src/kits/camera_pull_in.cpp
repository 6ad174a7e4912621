/*
 * Casts a line from the pivot to find how far out a camera may sit.
 */
#include "kits/camera_pull_in.h"

namespace kits {

std::optional<float> cameraPullIn(const frost::Physics& physics, frost::Vec3 pivot, frost::Vec3 wanted,
                                  bool hitTriggers) {
    const auto hit =
        physics.linecast(pivot, wanted, frost::kDefaultRaycastLayers, hitTriggers, frost::StartInside::Skipped);
    if (!hit) return std::nullopt;
    // A wall 5 m away allows 5 * 0.87 = 4.35 m.
    return hit->distance * kCameraHitShare;
}

}  // namespace kits
