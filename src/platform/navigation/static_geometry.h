#pragma once
// The solid colliders a navigation mesh is made of: enabled, on active
// objects, not trigger volumes, 3D, and moved by no rigid body (what a
// body moves, the player, enemies, a train, is no part of the ground).
// Each is a box: a box collider as it is, a sphere or a capsule as the
// upright box around it. They are kept in one order by their place and
// size, so a scene gives the same geometry whatever order its colliders
// came in.

#include <array>
#include <vector>

#include "platform/base/math.h"
#include "platform/navigation/recast_detour.h"
#include "platform/physics/shapes.h"

namespace frost {

class World;

namespace navigation {

struct SolidBox {
    Vec3 center;
    Vec3 halfAxes[3];  // its own x, y and z, each as long as half its size
    physics::Aabb bounds;

    std::array<float, 12> key() const;
};

class StaticGeometry {
public:
    // The world's static colliders as they are now, in the room this one had.
    void collect(World& world);

    const std::vector<SolidBox>& boxes() const { return boxes_; }
    // The bounds of the boxes that one of the two has and the other has
    // not, into `out`.
    void differencesFrom(const StaticGeometry& earlier, std::vector<physics::Aabb>& out) const;
    // The faces of every box that meets `clip`, cut to it (in x and z; those
    // wholly above or below it left out) and moved by `-origin`, walkable
    // when they face up by no more than `maxSlope` degrees.
    void trianglesIn(const physics::Aabb& clip, Vec3 origin, float maxSlope, TriangleSoup& out) const;

private:
    std::vector<SolidBox> boxes_;
};

}  // namespace navigation
}  // namespace frost
