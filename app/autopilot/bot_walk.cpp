#include "autopilot/bot_walk.h"

#include <cstdio>

#include "bots/steering.h"

namespace frost::app {

void walkTo(FramePacer& pacer, bots::Seat& seat, bots::Bot& bot, Vec3 goal, float arrival, const std::string& place,
            const std::string& what, double seconds) {
    bot.goTo(goal);
    const double until = seat.gameSeconds() + seconds;
    for (;;) {
        const auto me = seat.player();
        if (me && bots::flatDistance(me->position, goal) <= arrival) break;
        const bots::Progress progress = bot.tick();
        if (progress == bots::Progress::Done) break;
        if (progress == bots::Progress::Failed)
            throw GaveUp(place, "the bot is stuck on the way to " + what + ": " + bot.account());
        if (seat.gameSeconds() > until) {
            char within[64];
            std::snprintf(within, sizeof within, " within %.0f s of game time: ", seconds);
            throw GaveUp(place, "the bot is stuck: it did not reach " + what + within + bot.account());
        }
        pacer.step();
    }
    seat.stick(0, 0);
}

}  // namespace frost::app
