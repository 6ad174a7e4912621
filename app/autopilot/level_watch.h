#pragma once
// What the story's driver watches of a level's own mechanics (dialogue spots
// and canvases, trains and rail timers, the grenade label): what condition
// they give a level and what they saw happen, for the level's line. They
// only look: the bot plays the level.

#include <string>

#include "platform/core/game_object.h"

namespace frost::app {

class LevelWatch {
public:
    virtual ~LevelWatch() = default;

    // The condition these mechanics decide the level by ("train"), or empty.
    virtual std::string condition(const GameObject& level) const = 0;
    // The level has started: what they see is counted from here.
    virtual void begin(const GameObject& level) = 0;
    // Called once a frame while a level runs.
    virtual void observe() {}
    // What they saw in the level, for its line (empty: nothing); forgets it.
    virtual std::string report() = 0;
};

}  // namespace frost::app
