/*
 * Turns the world's static colliders into boxes, tells two collections of them apart, and cuts
 * their faces into triangles for the voxeliser. collect comes first and leaves the boxes sorted by
 * their key. differencesFrom depends on that order in both collections, as it walks them side by
 * side. trianglesIn reads the same boxes and appends to its output, so the caller decides when
 * that is emptied.
 */
#include "platform/navigation/static_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace frost::navigation {
namespace {

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A NaN compares false with everything, which would break the ordering that the sort and the
// comparison need, so such boxes are left out.
bool finite(const SolidBox& box) {
    return std::ranges::all_of(box.key(), [](float f) { return std::isfinite(f); });
}

// A box keeps its tilt, its unit axes stretched to half its size. Other shapes take their upright
// bounds: a sphere of radius 1 becomes a cube 2 m wide.
SolidBox boxOf(const physics::Shape& shape) {
    SolidBox box;
    box.bounds = shape.bounds;
    if (shape.kind == physics::Shape::Kind::Box) {
        box.center = shape.center;
        box.halfAxes[0] = shape.axes[0] * shape.halfExtents.x;
        box.halfAxes[1] = shape.axes[1] * shape.halfExtents.y;
        box.halfAxes[2] = shape.axes[2] * shape.halfExtents.z;
    } else {
        const Vec3 half = (shape.bounds.max - shape.bounds.min) * 0.5f;
        box.center = shape.bounds.min + half;
        box.halfAxes[0] = {half.x, 0, 0};
        box.halfAxes[1] = {0, half.y, 0};
        box.halfAxes[2] = {0, 0, half.z};
    }
    return box;
}

// Compares exact floats, so a box that moves by the least amount counts as a different one.
bool before(const SolidBox& a, const SolidBox& b) { return a.key() < b.key(); }

// A box's face as it is cut: a convex polygon of four corners, and one
// more for each of the four planes that cut it.
struct Polygon {
    std::array<Vec3, 8> points;
    std::size_t size = 0;
};

// A convex polygon cut to one side of an upright plane: where `along` of a
// point is at least (`keepAbove`) or at most `at`. Points made on the plane
// lie on it exactly, so that tiles cut from the same ground agree.
template <float Vec3::*along>
Polygon cut(const Polygon& polygon, float at, bool keepAbove) {
    Polygon kept;
    // A point on the plane is inside for both directions, so neighbouring tiles both keep a corner
    // on their shared edge.
    const auto inside = [&](const Vec3& p) { return keepAbove ? p.*along >= at : p.*along <= at; };
    for (std::size_t i = 0; i < polygon.size; ++i) {
        const Vec3 a = polygon.points[i], b = polygon.points[(i + 1) % polygon.size];
        if (inside(a)) kept.points[kept.size++] = a;
        if (inside(a) != inside(b)) {
            // The two ends lie on different sides here, so the divisor is not 0. With ends at 30
            // and 40 and the plane at 32, the new point is 0.2 of the way along.
            Vec3 p = a + (b - a) * ((at - a.*along) / (b.*along - a.*along));
            p.*along = at;
            kept.points[kept.size++] = p;
        }
    }
    return kept;
}

}  // namespace

std::array<float, 12> SolidBox::key() const {
    return {center.x,      center.y,      center.z,      halfAxes[0].x, halfAxes[0].y, halfAxes[0].z,
            halfAxes[1].x, halfAxes[1].y, halfAxes[1].z, halfAxes[2].x, halfAxes[2].y, halfAxes[2].z};
}

void StaticGeometry::collect(World& world) {
    boxes_.clear();
    for (const Collider* collider : Physics::of(world).colliders()) {
        if (collider->isTrigger || collider->is2D() || collider->attachedRigidbody() != nullptr) continue;
        const SolidBox box = boxOf(collider->worldShape());
        if (finite(box)) boxes_.push_back(box);
    }
    std::ranges::sort(boxes_, before);
}

// Steps through both sorted lists at once: the smaller front box is missing from the other list
// and is reported, and equal ones are passed together. With A, C now and A, B before, it gives B
// and then C. A box that moved gives both its old and its new bounds, so the tiles it left are
// rebuilt too.
void StaticGeometry::differencesFrom(const StaticGeometry& earlier, std::vector<physics::Aabb>& out) const {
    out.clear();
    auto now = boxes_.begin(), then = earlier.boxes_.begin();
    while (now != boxes_.end() || then != earlier.boxes_.end()) {
        // The tests for the end come before the comparison, so neither iterator is read past its
        // list.
        if (then == earlier.boxes_.end() || (now != boxes_.end() && before(*now, *then))) {
            out.push_back((now++)->bounds);
        } else if (now == boxes_.end() || before(*then, *now)) {
            out.push_back((then++)->bounds);
        } else {
            ++now, ++then;
        }
    }
}

void StaticGeometry::trianglesIn(const physics::Aabb& clip, Vec3 origin, float maxSlope, TriangleSoup& out) const {
    // The upward part of a unit normal is the cosine of the slope: 1 for level ground, about 0.707
    // at 45 degrees. A larger value means flatter ground.
    const float walkableUp = std::cos(maxSlope / 180 * std::numbers::pi_v<float>);
    for (const SolidBox& box : boxes_) {
        if (!box.bounds.overlaps(clip)) continue;
        for (int axis = 0; axis < 3; ++axis)
            for (const float side : {-1.0f, 1.0f}) {
                // A face is cut whole, not as two triangles: the diagonal of
                // a wide ground would make each tile it crosses unlike the rest.
                const Vec3 outward = box.halfAxes[axis] * side;
                const Vec3 u = box.halfAxes[(axis + 1) % 3], v = box.halfAxes[(axis + 2) % 3];
                const Vec3 middle = box.center + outward;
                Polygon face{{middle - u - v, middle + u - v, middle + u + v, middle - u + v}, 4};
                // Taken from the whole face before it is cut, so its pieces get the same verdict
                // in every tile.
                Vec3 normal = cross(face.points[1] - face.points[0], face.points[2] - face.points[0]);
                // The corners' order depends on the side and on whether the axes are mirrored.
                // Swapping the second and fourth turns it round, so that the normal points out of
                // the box; otherwise a floor could pass for a ceiling.
                if (dot(normal, outward) < 0) std::swap(face.points[1], face.points[3]), normal = normal * -1.0f;
                const auto [lowest, highest] =
                    std::minmax({face.points[0].y, face.points[1].y, face.points[2].y, face.points[3].y});
                // Height is tested but not cut: a wall from 0 to 10 m stays whole in a clip that
                // ends at 5 m.
                if (highest < clip.min.y || lowest > clip.max.y) continue;
                // Each cut works on what the last one left; an empty polygon passes through the
                // rest unchanged.
                face = cut<&Vec3::x>(face, clip.min.x, true);
                face = cut<&Vec3::x>(face, clip.max.x, false);
                face = cut<&Vec3::z>(face, clip.min.z, true);
                face = cut<&Vec3::z>(face, clip.max.z, false);
                if (face.size < 3) continue;
                const float length = normal.length();
                // A box with no thickness can have faces without area, whose normal is zero;
                // testing the length first avoids dividing by it and marks them unwalkable.
                const unsigned char area =
                    length > 0 && normal.y / length > walkableUp ? kWalkableArea : kUnwalkableArea;
                // A fan from the first corner, which works because the face is convex: 4 corners
                // give 2 triangles, 8 give 6.
                for (std::size_t k = 1; k + 1 < face.size; ++k) {
                    for (const Vec3& p : {face.points[0], face.points[k], face.points[k + 1]})
                        out.vertices.insert(out.vertices.end(), {p.x - origin.x, p.y - origin.y, p.z - origin.z});
                    out.areas.push_back(area);
                }
            }
    }
}

}  // namespace frost::navigation
