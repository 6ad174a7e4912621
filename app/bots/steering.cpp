#include "bots/steering.h"

#include <cstdio>

namespace frost::app::bots {
namespace {

// Game seconds between two askings for the way.
constexpr double kReplanSeconds = 0.5;
// A corner nearer than this is reached, and the next one steered for.
constexpr float kCornerReach = 0.4f;
// The last metres are walked, so as not to run past a small goal.
constexpr float kWalkingDistance = 2.5f;
constexpr float kWalkingTilt = 0.5f;

Vec3 flatWay(Vec3 from, Vec3 to) { return normalized({to.x - from.x, 0, to.z - from.z}); }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string written(Vec3 point) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.1f, %.1f, %.1f]", point.x, point.y, point.z);
    return text;
}

bool Steering::toward(Vec3 goal, float arrival) {
    const auto me = seat_.player();
    if (!me) {
        stop();
        return false;
    }
    const Vec3 at = me->position;
    if (flatDistance(at, goal) <= arrival) {
        stop();
        return true;
    }
    const double now = seat_.gameSeconds();
    if (path_.corners.empty() || distance(goal, goal_) > 0.5f || now - plannedAt_ >= kReplanSeconds) {
        path_ = seat_.path(at, goal);
        goal_ = goal;
        plannedAt_ = now;
        next_ = 1;
    }
    // The first corner is where the player stood when the way was asked for.
    while (next_ + 1 < path_.corners.size() && flatDistance(at, path_.corners[next_]) <= kCornerReach) ++next_;
    // With no way over the ground, straight at the goal: the ground's edges hold the player.
    const Vec3 next = next_ < path_.corners.size() ? path_.corners[next_] : goal;
    const Vec3 way = flatWay(at, next);
    const float tilt = flatDistance(at, goal) < kWalkingDistance ? kWalkingTilt : 1.0f;
    const Vec3 ahead = seat_.cameraAhead();
    const Vec3 right{ahead.z, 0, -ahead.x};
    seat_.stick(dot(way, right) * tilt, dot(way, ahead) * tilt);
    return false;
}

void Steering::stop() { seat_.stick(0, 0); }

float Steering::remaining(Vec3 from) const {
    float metres = 0;
    Vec3 last = from;
    for (const Vec3 corner : path_.corners) {
        metres += flatDistance(last, corner);
        last = corner;
    }
    return metres;
}

}  // namespace frost::app::bots
