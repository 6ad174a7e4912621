/*
 * Builds world-space shapes and answers two questions about them: do two touch, and how far along
 * a ray is one hit. The builders work out the bounds, and for a box its world axes, once; the
 * tests then read these and never recompute them. Both public queries first try to reject on
 * bounds, then pick a routine by shape kind. Touching counts as meeting throughout, and distances
 * are compared squared where that saves a root.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frost::physics {
namespace {

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float lengthSquared(Vec3 v) { return dot(v, v); }

const Vec3 (&axesOf(const Shape& box))[3] { return box.axes; }
// Any index other than 0 or 1 reads z, so callers keep to 0..2.
float component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Clamps the offset from the centre along each box axis. With a half extent of 1, an offset of 3
// becomes 1 while 0.4 stays, so a point inside the box comes back as itself, at distance 0. The
// axes must be of unit length.
Vec3 closestOnBox(const Shape& box, Vec3 p) {
    const auto& axes = axesOf(box);
    const Vec3 d = p - box.center;
    Vec3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        const float e = component(box.halfExtents, i);
        q += axes[i] * std::clamp(dot(d, axes[i]), -e, e);
    }
    return q;
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = lengthSquared(ab);
    // A sphere is a capsule with equal ends; without this the division below would be 0 / 0.
    if (len2 == 0) return a;
    return a + ab * std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance between segments p1-q1 and p2-q2 (Ericson, Real-Time
// Collision Detection, 5.1.9).
float segmentDistanceSquared(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    // s and t are the fractions along the first and second segment where they come closest; a and
    // e are the squared lengths. Segments too short to divide by are treated as points.
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return lengthSquared(r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2), denom = a * e - b * b;
            // Parallel segments give a zero denominator. Any s will then do as a start, so 0 is
            // taken and t is solved from it.
            s = denom != 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so the best s must be solved again
            // for that end: -c / a for t = 0, (b - c) / a for t = 1.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return lengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

// A capsule and a box meet when the segment comes within the radius of the
// box: alternate closest points between the two convex sets until they settle.
bool capsuleBox(const Shape& c, const Shape& box) {
    Vec3 onSegment = closestOnSegment(c.a, c.b, box.center);
    for (int i = 0; i < 16; ++i) {
        const Vec3 onBox = closestOnBox(box, onSegment);
        const Vec3 next = closestOnSegment(c.a, c.b, onBox);
        // Settled once a round moves the point by less than 1e-5, as the limit is squared. The cap
        // of 16 rounds bounds the cost when it settles slowly.
        if (lengthSquared(next - onSegment) < 1e-10f) break;
        onSegment = next;
    }
    return lengthSquared(closestOnBox(box, onSegment) - onSegment) <= c.radius * c.radius;
}

// Separating axis test of two oriented boxes: 3 + 3 face axes, 9 edge pairs.
bool boxBox(const Shape& s, const Shape& t) {
    const auto& as = axesOf(s);
    const auto& at = axesOf(t);
    const Vec3 d = t.center - s.center;
    auto separated = [&](Vec3 axis) {
        // Nearly parallel edges have a cross product near zero, which gives no usable direction.
        // Such an axis separates nothing here; the face axes cover that case.
        if (lengthSquared(axis) < 1e-10f) return false;
        float rs = 0, rt = 0;
        for (int i = 0; i < 3; ++i) {
            rs += component(s.halfExtents, i) * std::abs(dot(as[i], axis));
            rt += component(t.halfExtents, i) * std::abs(dot(at[i], axis));
        }
        // The axis need not be of unit length, since both sides of the comparison scale with it.
        return std::abs(dot(d, axis)) > rs + rt;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(as[i]) || separated(at[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(cross(as[i], at[j]))) return false;
    return true;
}

// Expects two 2D shapes and ignores z. After the two same-kind cases, one is a rectangle and the
// other a circle, in either order.
bool overlaps2D(const Shape& s, const Shape& t) {
    if (s.kind == Shape::Kind::Circle2D && t.kind == Shape::Kind::Circle2D) {
        const float dx = s.center.x - t.center.x, dy = s.center.y - t.center.y, r = s.radius + t.radius;
        return dx * dx + dy * dy <= r * r;
    }
    if (s.kind == Shape::Kind::Rect2D && t.kind == Shape::Kind::Rect2D)
        return std::abs(s.center.x - t.center.x) <= s.halfExtents.x + t.halfExtents.x &&
               std::abs(s.center.y - t.center.y) <= s.halfExtents.y + t.halfExtents.y;
    const Shape& rect = s.kind == Shape::Kind::Rect2D ? s : t;
    const Shape& circle = s.kind == Shape::Kind::Rect2D ? t : s;
    const float qx = std::clamp(circle.center.x, rect.center.x - rect.halfExtents.x, rect.center.x + rect.halfExtents.x);
    const float qy = std::clamp(circle.center.y, rect.center.y - rect.halfExtents.y, rect.center.y + rect.halfExtents.y);
    const float dx = circle.center.x - qx, dy = circle.center.y - qy;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

Aabb boundsOfSegment(Vec3 a, Vec3 b, float r) {
    return {{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r},
            {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r}};
}

// Solves the quadratic for a unit direction, whose leading term is then 1. From 5 away, heading
// straight at a sphere of radius 1: b = -5, c = 24, disc = 1, so the hit is at 4.
std::optional<float> raySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    const Vec3 m = origin - center;
    const float b = dot(m, direction), c = dot(m, m) - radius * radius;
    if (c <= 0) return 0.0f;
    // Outside the sphere and heading away from its centre: no hit ahead.
    if (b > 0) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
}

std::optional<float> rayCapsule(const Shape& c, Vec3 origin, Vec3 direction) {
    // Passing the origin as both ends makes this a point-to-segment distance. Starting inside must
    // be settled here, because the cylinder part below drops hits behind the start.
    if (segmentDistanceSquared(origin, origin, c.a, c.b) <= c.radius * c.radius) return 0.0f;
    std::optional<float> best;
    auto keep = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    keep(raySphere(origin, direction, c.a, c.radius));
    keep(raySphere(origin, direction, c.b, c.radius));
    // The cylinder between the caps.
    const Vec3 axis = c.b - c.a;
    const float len2 = lengthSquared(axis);
    if (len2 > 0) {
        const Vec3 m = origin - c.a;
        const float md = dot(m, axis), nd = dot(direction, axis);
        // a is zero when the ray runs along the axis; it can then enter only through a cap, and
        // the division is skipped.
        const float a = len2 - nd * nd, k = dot(m, m) - c.radius * c.radius;
        const float b = len2 * dot(m, direction) - nd * md, cc = len2 * k - md * md;
        const float disc = b * b - a * cc;
        if (a > 1e-12f && disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            // The hit's position along the axis, scaled by its length: 0 is at a and len2 at b.
            // Beyond that range the endless cylinder was hit, not the capsule, and the caps
            // decide.
            const float along = md + t * nd;
            if (t >= 0 && along >= 0 && along <= len2) keep(t);
        }
    }
    return best;
}

std::optional<float> rayBox(const Shape& box, Vec3 origin, Vec3 direction) {
    const auto& axes = axesOf(box);
    const Vec3 d = origin - box.center;
    // Starting at 0 makes a ray from inside return 0, and rules out a box behind, whose leave is
    // negative. For a half extent of 1 seen from 5 away head on, the slab gives 4 and 6, so 4 is
    // returned.
    float enter = 0, leave = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float e = component(box.halfExtents, i);
        const float o = dot(d, axes[i]), v = dot(direction, axes[i]);
        // Parallel to this pair of faces: the ray is between them all the way or never.
        if (std::abs(v) < 1e-12f) {
            if (o < -e || o > e) return std::nullopt;
            continue;
        }
        float t1 = (-e - o) / v, t2 = (e - o) / v;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// Whether the ray's stretch up to `maxDistance` passes outside the bounds,
// grown by a margin that holds the rounding of the bounds and of this test
// (a centimetre, and more far from the origin): then it misses the shape,
// and most of a scene's shapes are passed over so. A number that is not one
// drops its axis' limit, so it never passes clear.
bool passesClear(const Aabb& bounds, Vec3 origin, Vec3 direction, float maxDistance) {
    auto margin = [](float a, float b) { return 0.01f + 1e-5f * (std::abs(a) + std::abs(b)); };
    float enter = 0, leave = maxDistance + margin(maxDistance, 0);
    for (int i = 0; i < 3; ++i) {
        const float o = component(origin, i), v = component(direction, i);
        const float grow = margin(component(bounds.min, i), component(bounds.max, i)) + margin(o, 0);
        const float low = component(bounds.min, i) - grow, high = component(bounds.max, i) + grow;
        if (v == 0) {
            if (o < low || o > high) return true;
            continue;
        }
        float t1 = (low - o) / v, t2 = (high - o) / v;
        if (t1 > t2) std::swap(t1, t2);
        // The running value must stay the first argument: std::max and std::min return it when the
        // other is not a number, which is how that axis loses its limit.
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return true;
    }
    return false;
}

}  // namespace

// Takes a unit rotation. Axes and bounds are derived here, so changing the rotation or extents
// afterwards would leave them stale.
Shape Shape::box(Vec3 center, Quaternion rotation, Vec3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    s.axes[0] = rotation * Vec3{1, 0, 0};
    s.axes[1] = rotation * Vec3{0, 1, 0};
    s.axes[2] = rotation * Vec3{0, 0, 1};
    const auto& axes = s.axes;
    Vec3 reach;
    for (int i = 0; i < 3; ++i) {
        const float e = component(halfExtents, i);
        // Each axis adds its share of reach: a half extent of 1 in x and z, turned 45 degrees
        // about y, reaches 0.707 + 0.707 = 1.414 in x.
        reach.x += std::abs(axes[i].x) * e;
        reach.y += std::abs(axes[i].y) * e;
        reach.z += std::abs(axes[i].z) * e;
    }
    s.bounds = {center - reach, center + reach};
    return s;
}

Shape Shape::capsule(Vec3 a, Vec3 b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = radius;
    s.center = (a + b) * 0.5f;
    s.bounds = boundsOfSegment(a, b, radius);
    return s;
}

Shape Shape::rect2D(Vec2 center, Vec2 halfExtents) {
    Shape s;
    s.kind = Kind::Rect2D;
    s.center = {center.x, center.y, 0};
    s.halfExtents = {halfExtents.x, halfExtents.y, 0};
    // Flat at z = 0, so the bounds of two 2D shapes always agree in z.
    s.bounds = {{center.x - halfExtents.x, center.y - halfExtents.y, 0}, {center.x + halfExtents.x, center.y + halfExtents.y, 0}};
    return s;
}

Shape Shape::circle2D(Vec2 center, float radius) {
    Shape s;
    s.kind = Kind::Circle2D;
    s.center = {center.x, center.y, 0};
    s.radius = radius;
    s.bounds = {{center.x - radius, center.y - radius, 0}, {center.x + radius, center.y + radius, 0}};
    return s;
}

// Works from this shape's own position each time, so repeated tries don't add up. Kind, axes,
// extents and radius are left alone and must already match.
void Shape::translateInto(Vec3 by, Shape& moved) const {
    moved.center = center + by;
    moved.a = a + by;
    moved.b = b + by;
    moved.bounds = {bounds.min + by, bounds.max + by};
}

bool overlaps(const Shape& s, const Shape& t) {
    if (!s.bounds.overlaps(t.bounds)) return false;
    // A 2D shape never meets a 3D one, even where their bounds do.
    if (s.is2D() || t.is2D()) return s.is2D() && t.is2D() && overlaps2D(s, t);
    const bool sBox = s.kind == Shape::Kind::Box, tBox = t.kind == Shape::Kind::Box;
    // Two upright boxes are their bounds: the test above was exact.
    if (sBox && tBox && s.rotation == Quaternion{} && t.rotation == Quaternion{}) return true;
    if (sBox && tBox) return boxBox(s, t);
    if (sBox) return capsuleBox(t, s);
    if (tBox) return capsuleBox(s, t);
    const float r = s.radius + t.radius;
    return segmentDistanceSquared(s.a, s.b, t.a, t.b) <= r * r;
}

// The direction must be of unit length for the result to be a distance. 2D shapes match neither
// kind below and are never hit; a hit at exactly maxDistance counts.
std::optional<float> raycast(const Shape& s, Vec3 origin, Vec3 direction, float maxDistance) {
    if (passesClear(s.bounds, origin, direction, maxDistance)) return std::nullopt;
    std::optional<float> t;
    if (s.kind == Shape::Kind::Box) t = rayBox(s, origin, direction);
    if (s.kind == Shape::Kind::Capsule) t = rayCapsule(s, origin, direction);
    if (t && *t <= maxDistance) return t;
    return std::nullopt;
}

}  // namespace frost::physics
