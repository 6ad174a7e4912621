// frostline: play the story, run scenario files, type scenario commands,
// check content and write its schemas.

#include <algorithm>
#include <iostream>

#include "cli.h"
#include "content_location.h"
#include "platform/suggest.h"
#include "version.h"

namespace {

using namespace frost::app;

std::string versionText() {
    std::string text = std::string("frostline ") + programVersion();
    try {
        const std::filesystem::path content = findContent(std::nullopt);
        text += "\ncontent " + contentIdentity(content) + " (" + content.string() + ")";
    } catch (const std::exception& e) {
        text += std::string("\ncontent: ") + e.what();
    }
    return text;
}

// "frostline play" when the mistake was in that command's part of the line.
std::string commandOf(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const CLI::App* command : app.get_subcommands({}))
            if (command->get_name() == argv[i]) return "frostline " + command->get_name();
    return "frostline";
}

int usageError(const std::string& command, const std::string& what) {
    std::cerr << command << ": " << what << " (see " << command << " --help)\n";
    return cli::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Frostline: the game logic of a frontier action game, run headless"};
    app.require_subcommand(1);
    app.set_version_flag("--version", versionText, "print the version and the identity of the content, and exit");
    cli::Action action;
    cli::addPlayCommand(app, action);
    cli::addRunCommand(app, action);
    cli::addShellCommand(app, action);
    cli::addCheckCommand(app, action);
    cli::addSchemaCommand(app, action);
    // A mistyped command is told with the one meant, as a mistyped name is everywhere.
    if (argc > 1 && argv[1][0] != '-') {
        std::vector<std::string> commands;
        for (const CLI::App* command : app.get_subcommands({})) commands.push_back(command->get_name());
        if (std::find(commands.begin(), commands.end(), argv[1]) == commands.end()) {
            std::string known;
            for (const std::string& c : commands) known += (known.empty() ? "" : ", ") + c;
            return usageError("frostline", "unknown command " + std::string(argv[1]) + " (" + known + ")" +
                                               frost::didYouMean(argv[1], commands));
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return usageError(commandOf(app, argc, argv), e.what());
    }
    try {
        return action();
    } catch (const cli::UsageError& e) {
        return usageError(commandOf(app, argc, argv), e.what());
    } catch (const std::exception& e) {
        std::cerr << "frostline: " << e.what() << "\n";
        return cli::kFailed;
    }
}
