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

}  // namespace frost
