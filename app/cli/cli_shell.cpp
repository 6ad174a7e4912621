// `frostline shell`: scenario commands typed at a terminal or piped in.

#include <unistd.h>

#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "session/interrupt.h"
#include "platform/store/storage.h"
#include "shell/shell.h"

namespace frost::app::cli {
namespace {

int shell(const GameOptions& options) {
    Session session(options.session());
    Scenario scenario(session.world(), std::cout, &session.echo());
    if (::isatty(STDIN_FILENO) == 0) return runShell(scenario, *streamLines(std::cin), std::cout, std::cerr, false);
    // The history stays with the player's data: the folder named, else the
    // game's own (a fresh store lives in memory and is gone at exit; the history is kept).
    const std::filesystem::path folder =
        options.dataDir && !options.dataDir->empty() ? std::filesystem::path(*options.dataDir) : defaultDataFolder();
    catchInterrupts();
    return runShell(scenario, *terminalLines(session.world(), folder / "shell_history"), std::cout, std::cerr, true);
}

}  // namespace

void addShellCommand(Parser& parser) {
    auto options = std::make_shared<GameOptions>();
    Command& command = parser.command("shell", "type scenario commands (help lists them)");
    addGameOptions(command, *options);
    command.action([options] { return shell(*options); });
}

}  // namespace frost::app::cli
