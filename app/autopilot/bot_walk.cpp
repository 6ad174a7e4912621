/*
 * Walks the bot to a goal one frame at a time and turns it on an enemy that comes near and into
 * sight. Each pass checks the deadline, looks for an enemy unless a fight is on, gives the frame
 * to upkeep or to a tick, and steps. A finished fight leads back to the walk, and only arrival
 * ends the loop without a throw.
 */
#include "autopilot/bot_walk.h"

#include <cstdio>

#include "bots/steering.h"

namespace frost::app {
namespace {
constexpr float kFightingRange = 25;
}  // namespace

void walkTo(FramePacer& pacer, bots::Seat& seat, bots::Bot& bot, Vec3 goal, float arrival, const std::string& place,
            const std::string& what, double seconds) {
    bot.goTo(goal, arrival);
    const double until = seat.gameSeconds() + seconds;
    bool fighting = false;
    for (;;) {
        // The deadline is set once, so time spent fighting counts against it too.
        if (seat.gameSeconds() > until) {
            char within[64];
            std::snprintf(within, sizeof within, " within %.0f s of game time: ", seconds);
            throw GaveUp(place, "the bot is stuck: it did not reach " + what + within + bot.account());
        }
        // No new target is looked for during a fight, so the kill order is not given afresh each
        // frame.
        if (const auto me = seat.player(); me && !fighting)
            for (const bots::Sighting& enemy : seat.enemies())
                if (bots::flatDistance(enemy.position, me->position) < kFightingRange && seat.inSight(enemy.body)) {
                    bot.kill(enemy);
                    fighting = true;
                    break;
                }
        // A fight skips upkeep altogether, so the tick gets every frame until the fight ends.
        if (fighting || !bot.upkeep()) {
            const bots::Progress progress = bot.tick();
            if (progress == bots::Progress::Failed)
                throw GaveUp(place, "the bot is stuck on the way to " + what + ": " + bot.account());
            if (progress == bots::Progress::Done && !fighting) break;
            // Done here means the fight is over, not that the goal is reached. The kill order took
            // the place of the walk, which has to be ordered again.
            if (progress == bots::Progress::Done) {
                fighting = false;
                bot.goTo(goal, arrival);
            }
        }
        pacer.step();
    }
    seat.stick(0, 0);
}

}  // namespace frost::app
