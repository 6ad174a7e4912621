#include "platform/base/math.h"

#include <algorithm>
#include <numbers>

namespace frost {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Keep whole angles whole: 359.99997 reads back as 0, not a hair below 360.
    const float rounded = std::round(d * 1000.0f) / 1000.0f;
    return rounded >= 360.0f ? 0.0f : rounded;
}
}  // namespace

Vec3 normalized(Vec3 v) {
    const float len = v.length();
    return len > 0 ? v * (1.0f / len) : Vec3{};
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * k;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 way = target - current;
    const float left = way.length();
    if (left <= maxStep || left == 0) return target;
    return current + way * (maxStep / left);
}

Quaternion Quaternion::angleAxis(float degrees, Vec3 axis) {
    const float len = axis.length();
    if (len == 0) return {};
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vec3 d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 Quaternion::toEuler() const {
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    Vec3 e;
    e.x = std::asin(sinX);
    if (std::abs(sinX) < 0.9999f) {
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        e.z = 0;
    }
    return {wrapDegrees(e.x * kRadToDeg), wrapDegrees(e.y * kRadToDeg), wrapDegrees(e.z * kRadToDeg)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quaternion q, Vec3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vec3 u{q.x, q.y, q.z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

}  // namespace frost
