#pragma once
// A family of level mechanics that the story autopilot plays through
// (dialogue spots and canvases, trains and rail timers): what condition they
// give a level, what a player does with them, how they can fail a level, and
// what they saw happen, for the level's line.

#include <deque>
#include <string>

#include "autopilot/autopilot_goal.h"
#include "platform/core/game_object.h"

namespace frost::app {

class LevelMechanics {
public:
    virtual ~LevelMechanics() = default;

    // The condition these mechanics decide the level by ("train"), or empty.
    virtual std::string condition(const GameObject& level) const = 0;
    // Adds what a player does with them in `level`, in order; also marks the
    // level's start for what they observe.
    virtual void plan(GameObject& level, std::deque<Goal>& goals) = 0;
    // A way to fail the level through them, with what it is called; null when
    // they have none.
    virtual Goal death(std::string& /*how*/) { return nullptr; }
    // Whether the player is busy with them (reading), and should not go
    // shopping or picking things up meanwhile.
    virtual bool holdsThePlayer() const { return false; }
    // Called once a frame while a level runs.
    virtual void observe() {}
    // What they saw in the level, for its line (empty: nothing); forgets it.
    virtual std::string report() = 0;
};

}  // namespace frost::app
