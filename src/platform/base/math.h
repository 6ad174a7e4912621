#pragma once
// Small vector and rotation types for scene positions. Rotations are unit
// quaternions; data files and the dump speak Euler angles in degrees.

#include <cmath>

namespace frost {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
    friend constexpr bool operator!=(Vec3 a, Vec3 b) = default;
    constexpr Vec3& operator+=(Vec3 b) { return *this = *this + b; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

// The direction of `v`, of unit length; a vector of no length has no
// direction and gives zero (never NaN), which callers that need one report.
Vec3 normalized(Vec3 v);
// From `a` towards `b` by `t`, held to [0, 1]: a long frame that would carry
// an easing past its goal stops at the goal.
Vec3 lerp(Vec3 a, Vec3 b, float t);
// From `current` towards `target` by at most `maxStep`, arriving exactly once
// nearer than that.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep);

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Color x, Color y) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion euler(Vec3 degrees);
    static Quaternion angleAxis(float degrees, Vec3 axis);
    Vec3 toEuler() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vec3 operator*(Quaternion q, Vec3 v);
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
};

// A line from `origin` along the unit `direction`, as a camera casts through the screen.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// Where the point `local` of a frame at `position`, turned by `rotation`
// and sized by `scale`, stands in the world.
inline Vec3 transformPoint(Vec3 position, Quaternion rotation, Vec3 size, Vec3 local) {
    return position + rotation * scale(local, size);
}

}  // namespace frost
