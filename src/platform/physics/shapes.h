#pragma once
// World-space collision shapes and the tests between them. Every 3D shape
// is a box (oriented) or a capsule (a segment with a radius; a sphere is a
// capsule of no length). 2D shapes live in the x-y plane: circles and
// upright rectangles.

#include <optional>

#include "platform/base/math.h"

namespace frost::physics {

struct Aabb {
    Vec3 min, max;
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

struct Shape {
    enum class Kind { Box, Capsule, Rect2D, Circle2D } kind = Kind::Box;
    Vec3 center;             // box and 2D shapes
    Quaternion rotation;     // box
    Vec3 axes[3];            // box: its local x, y and z in the world
    Vec3 halfExtents;        // box; rect uses x and y
    Vec3 a, b;               // capsule segment
    float radius = 0;        // capsule and circle
    Aabb bounds;

    static Shape box(Vec3 center, Quaternion rotation, Vec3 halfExtents);
    static Shape capsule(Vec3 a, Vec3 b, float radius);
    static Shape rect2D(Vec2 center, Vec2 halfExtents);
    static Shape circle2D(Vec2 center, float radius);
    bool is2D() const { return kind == Kind::Rect2D || kind == Kind::Circle2D; }
    // This shape moved by `by`, written over `moved`, a copy of it made
    // before: only the position changes, so a search that tries many
    // positions copies the shape once.
    void translateInto(Vec3 by, Shape& moved) const;
};

bool overlaps(const Shape& s, const Shape& t);

// Distance along the unit `direction` from `origin` to where the ray enters
// the shape (0 when it starts inside), if it does within `maxDistance`.
std::optional<float> raycast(const Shape& s, Vec3 origin, Vec3 direction, float maxDistance);

}  // namespace frost::physics
