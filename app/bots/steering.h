#pragma once
// Follows a way over the ground by the stick, as a thumb does: the stick
// points at the next corner of the Detour path as the main camera sees the
// ground (Vertical ahead of the camera, Horizontal to its right), at a run,
// and at a walk for the last metres. The path is asked for again when the
// goal moves and every little while, as the ground may change under it.

#include <string>

#include "bots/seat/seat.h"

namespace frost::app::bots {

// Along the ground, heights left out.
float flatDistance(Vec3 a, Vec3 b);

class Steering {
public:
    explicit Steering(Seat& seat) : seat_(seat) {}

    // One frame's stick toward `goal`; true (and the stick let go) once the
    // player stands within `arrival` metres of it on the ground.
    bool toward(Vec3 goal, float arrival);
    void stop();

    Vec3 goal() const { return goal_; }
    const GroundPath& lastPath() const { return path_; }
    // The path's length from where the player stands.
    float remaining(Vec3 from) const;

private:
    Seat& seat_;
    GroundPath path_;
    std::size_t next_ = 1;  // the corner steered for
    Vec3 goal_;
    double plannedAt_ = -1;
};

// "[1.0, 0.0, 2.5]"
std::string written(Vec3 point);

}  // namespace frost::app::bots
