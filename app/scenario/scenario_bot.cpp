/*
 * Carries out the bot command of the scenario language. botCommand checks the arguments and gives
 * a fresh bot its goal, and play then alternates bot ticks with world steps until the bot finishes
 * or fails, the time budget runs out, or the application quits. Bot and seat are locals, so they
 * last for one command line. Failures leave as ScenarioFailure with the bot's own account of what
 * happened.
 */
#include "scenario/scenario_bot.h"

#include <cstdio>

#include "bots/bot.h"
#include "bots/seat/seat.h"
#include "session/interrupt.h"

namespace frost::app::scenario {
namespace {

// Seconds of real time a bot is given: a walk across a level takes well under a
// minute, a level's fight and its completion a few.
constexpr double kGoingSeconds = 300;
constexpr double kWinningSeconds = 1200;

const char* const kUsage = "usage: bot goto POINT | bot kill TARGET | bot win";

void play(const Line& l, bots::Bot& bot, const char* what, double budget) {
    const std::int64_t frames = l.world.framesFor(budget);
    const double startedAt = l.world.time().unscaledTime();
    bots::Progress progress = bots::Progress::Going;
    withContent([&] {
        for (std::int64_t i = 0; i < frames && !l.world.application().quitRequested(); ++i) {
            if (interrupted()) throw ScenarioFailure(std::string("bot ") + what + " interrupted: " + bot.account());
            // The bot acts before the frame is stepped, so its input is in place for that frame. A
            // bot that is already done costs no frame.
            progress = bot.tick();
            // Leaves only the lambda; the code after withContent judges the outcome.
            if (progress != bots::Progress::Going) return;
            l.world.step();
        }
    });
    if (progress == bots::Progress::Failed) throw ScenarioFailure(std::string("bot ") + what + " failed: " + bot.account());
    if (progress == bots::Progress::Going) {
        // Still going because the application quit, not because time ran out, so the command ends
        // without a failure or a summary.
        if (l.world.application().quitRequested()) return;
        char within[64];
        std::snprintf(within, sizeof within, " not done within %.0f s: ", budget);
        throw ScenarioFailure(std::string("bot ") + what + within + bot.account());
    }
    char line[160];
    std::snprintf(line, sizeof line, "bot %s: done in %.1f s, walked %.1f m, rode %.1f m\n", what,
                  l.world.time().unscaledTime() - startedAt, bot.walked(), bot.ridden());
    l.out << line;
}

}  // namespace

void botCommand(const Line& l) {
    if (l.tokens.size() < 2) throw ScenarioFailure(kUsage);
    bots::Seat seat(l.world);
    bots::Bot bot(seat);
    const std::string& what = l.tokens[1].text;
    if (isWord(l.tokens[1], "goto")) {
        std::size_t i = 2;
        if (i >= l.tokens.size()) throw ScenarioFailure(kUsage);
        // pointAt moves i past the tokens it used, so the next line can tell whether any are left
        // over.
        const Vec3 goal = pointAt(l, i);
        if (i != l.tokens.size()) throw ScenarioFailure("unexpected " + l.tokens[i].text + " after the point");
        bot.goTo(goal);
        return play(l, bot, "goto", kGoingSeconds);
    }
    if (isWord(l.tokens[1], "kill")) {
        need(l.tokens, 3, "bot kill TARGET");
        GameObject& enemy = objectOf(l.world, l.tokens[2].text);
        bot.kill(seat.sightingOf(enemy));
        return play(l, bot, "kill", kGoingSeconds);
    }
    if (isWord(l.tokens[1], "win")) {
        need(l.tokens, 2, "bot win");
        bot.win();
        return play(l, bot, "win", kWinningSeconds);
    }
    throw ScenarioFailure("bot takes goto, kill or win, not " + what);
}

}  // namespace frost::app::scenario
