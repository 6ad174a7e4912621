// frostline: play the story, run scenario files, type scenario commands,
// check content and write its schemas, serve the game to a browser.

#include "cli.h"
#include "content_location.h"
#include "version.h"

namespace {

std::string versionText() {
    using namespace frost::app;
    std::string text = std::string("frostline ") + programVersion();
    try {
        const std::filesystem::path content = findContent(std::nullopt);
        text += "\ncontent " + contentIdentity(content) + " (" + content.string() + ")";
    } catch (const std::exception& e) {
        text += std::string("\ncontent: ") + e.what();
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace frost::app::cli;
    Parser parser("Frostline: the game logic of a frontier action game, run headless", versionText);
    addPlayCommand(parser);
    addRunCommand(parser);
    addShellCommand(parser);
    addCheckCommand(parser);
    addSchemaCommand(parser);
    addServeCommand(parser);
    addSweepCommand(parser);
    return parser.run(argc, argv);
}
