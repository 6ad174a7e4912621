#pragma once
// A goal of the story autopilot: one thing to do in a level, called again at
// each of its actions until it says it is done.

#include <functional>

namespace frost::app {

// Whether the goal is done, and how long to wait, in game seconds, before
// the next action.
struct Step {
    bool done;
    double waitSeconds;
};
using Goal = std::function<Step()>;

}  // namespace frost::app
