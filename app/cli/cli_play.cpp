// `frostline play`: the story (or free play) played by the bot through the player's seat.

#include <unistd.h>

#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "session/frame_pacer.h"
#include "autopilot/free_play_autopilot.h"
#include "session/interrupt.h"
#include "autopilot/services_report.h"
#include "autopilot/story_autopilot.h"

namespace frost::app::cli {
namespace {

struct PlayOptions {
    GameOptions game;
    AutopilotOptions autopilot;
    bool freePlay = false;
};

int play(PlayOptions& options) {
    options.autopilot.seed = options.game.seed;
    options.autopilot.report.progress = ::isatty(STDOUT_FILENO) != 0;
    // From here on Ctrl-C and SIGTERM stop after the frame they come in (or
    // the first one): the summary so far, the stores as that frame left them.
    catchInterrupts();
    // Each line reaches a pipe as it is written, as a watching program expects.
    std::cout << std::unitbuf;
    const SessionOptions sessionOptions = options.game.session();
    Session session(sessionOptions);
    ServicesReport services(session.world());
    int result = 0;
    if (options.freePlay) {
        result = FreePlayAutopilot(session.world(), std::cout, std::cerr, options.autopilot.realtime,
                                   options.autopilot.reset, options.autopilot.report)
                     .run();
    } else {
        options.autopilot.eachFrame = [&services] { services.watch(); };
        result = StoryAutopilot(session.world(), std::cout, std::cerr, options.autopilot).run();
    }
    ReportOptions servicesReport = options.autopilot.report;
    servicesReport.progress = false;
    PlayReport report(std::cout, std::cerr, servicesReport);
    // A run that stopped short (a stuck level, a signal) shows no more of the menu.
    if (result == 0) {
        // Live answers come in real time: the menu waits for them at the wall clock's pace.
        const bool live = sessionOptions.network.live || !sessionOptions.network.liveWeb.empty();
        FramePacer pacer(session.world(), options.autopilot.realtime || live);
        try {
            services.visitMenu(pacer);
        } catch (const Interrupted&) {
            result = kInterruptedExit;
        }
    }
    services.write(report.notes());
    return result;
}

}  // namespace

void addPlayCommand(Parser& parser) {
    auto options = std::make_shared<PlayOptions>();
    Command& command =
        parser.command("play", "start at the main menu and play the story from the stored level to the game end");
    addGameOptions(command, options->game);
    command.flag("--realtime", options->autopilot.realtime, "play in real time instead of as fast as possible")
        .option("--die-at", options->autopilot.dieAtLevel, 1, 20,
                "walk onto the rails once at this level (1 to 20), where it has any", "LEVEL")
        .flag("--free", options->freePlay,
              "play free roam instead: die, pay for a revival, die again without the coins")
        .flag("--reset", options->autopilot.reset, "run the main menu's reset of all progress first")
        .flag("--json", options->autopilot.report.json,
              "print one JSON object per level (or event) and one for the summary")
        .flag("--quiet", options->autopilot.report.quiet, "print only the summary")
        .action([options] {
            if (options->freePlay && options->autopilot.dieAtLevel > 0)
                throw UsageError("--die-at goes with the story: free play (--free) has no level to die at");
            return play(*options);
        });
}

}  // namespace frost::app::cli
