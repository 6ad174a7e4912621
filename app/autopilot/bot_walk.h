#pragma once
// A driver's walk through the bot: frames until the player stands within
// `arrival` of the goal on the ground. An enemy that comes within range and
// sight on the way is fought first, as a player would turn on it.

#include <string>

#include "bots/bot.h"
#include "session/frame_pacer.h"

namespace frost::app {

// Throws GaveUp at `place` when the bot cannot get there within `seconds`
// of game time, its account saying where it got stuck.
void walkTo(FramePacer& pacer, bots::Seat& seat, bots::Bot& bot, Vec3 goal, float arrival, const std::string& place,
            const std::string& what, double seconds = 180);

}  // namespace frost::app
