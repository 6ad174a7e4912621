// frostline: play the story, run scenario files, type scenario commands,
// check content and write its schemas, serve the game to a browser.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/cli.h"
#include "cli/general_heap.h"
#include "content/content_location.h"
#include "platform/base/address_sanitizer.h"
#include "content/version.h"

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
    tuneGeneralHeap();
    Parser parser("Frostline: the game logic of a frontier action game, run headless", versionText, argc, argv);
    addPlayCommand(parser);
    addRunCommand(parser);
    addShellCommand(parser);
    addCheckCommand(parser);
    addSchemaCommand(parser);
    addServeCommand(parser);
    addSweepCommand(parser);
    const int code = parser.run();
    // Every command has closed its worlds, stores and files by now. What is
    // left (the parsed content, the type registry, the command line's
    // tables) is memory the system takes back at once, and freeing it piece
    // by piece was a ninth of a launch's work. Every build leaves the same
    // way; a sanitized one runs its leak check first, as the exit would
    // have: what is left is still reachable from here, and anything lost
    // before is reported.
    frost::checkForLeaks();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}
