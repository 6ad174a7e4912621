// `frostline serve`: the game behind a local page.

#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "content/content_location.h"
#include "content/version.h"
#include "serve/serve_command.h"
#include "shell/shell_completion.h"

namespace frost::app::cli {

// Gathers the options of the local server and, after the parse, completes them with what the line
// cannot give: the page's folder, the identity of the content, the program's version and a
// completer for scenario lines. The action then hands them to runServer with the session's
// options, and its result is the exit code.
void addServeCommand(Parser& parser) {
    struct ServeCommand {
        GameOptions game;
        ServeOptions serve;
        std::optional<std::filesystem::path> page;
        std::string record;
        std::string replay;
    };
    auto options = std::make_shared<ServeCommand>();
    Command& command = parser.command("serve", "run the game in real time behind a page at http://127.0.0.1:PORT/");
    addGameOptions(command, options->game);
    command.option("--port", options->serve.port, 0, 65535, "the port (0: a free one, printed)", "N")
        .option("--scene", options->serve.scene, "the scene to start in", "NAME")
        .flag("--inspect", options->serve.inspect, "let the page run scenario lines (call, set, spawn, ...)")
        .existingFolder("--web", options->page, "the page's folder (default: the one installed beside the program)")
        .option("--record", options->record, "write the session's recording to FILE as it goes (a scenario)", "FILE")
        .option("--replay", options->replay, "play FILE (a recording, or any scenario) back in the page", "FILE")
        .action([options] {
            // Checked before anything is set up, so a refused pair has neither started a server
            // nor opened a recording.
            if (!options->record.empty() && !options->replay.empty())
                throw UsageError("--replay plays a recording back and records nothing: leave out --record");
            if (!options->replay.empty()) options->serve.replay = options->replay;
            // A folder given with --web has been checked during the parse; the default is worked
            // out only when none was given.
            options->serve.pageFolder = options->page ? *options->page : besideTheProgram("web");
            if (!options->record.empty()) options->serve.record = options->record;
            const SessionOptions session = options->game.session();
            // Taken from the session's own content root, so the identity is that of the content
            // being played.
            options->serve.contentIdentity = contentIdentity(session.contentRoot);
            options->serve.programVersion = programVersion();
            // Translates the shell's completions into the server's own type, moving the words and
            // copying `targets`.
            options->serve.completer = [](World& world, std::string_view line) {
                Completion found = completions(world, line);
                return serve::LineCompletion{std::move(found.words), found.targets};
            };
            return runServer(session, options->serve, std::cout, std::cerr);
        });
}

}  // namespace frost::app::cli
