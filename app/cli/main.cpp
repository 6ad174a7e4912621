// frostline: play the story, run scenario files, type scenario commands,
// check content and write its schemas, serve the game to a browser.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/cli.h"
#include "content/content_location.h"
#include "platform/base/address_sanitizer.h"
#include "content/version.h"

#if defined(FROSTLINE_MIMALLOC_HEAP)
#include <mimalloc.h>
#endif

namespace {

// serve gives each connection a thread of its own, a hundred and more a
// second under a few pages, and a thread that ends leaves its heap's pages
// to the next; mimalloc keeps the free ones of them in memory unless told
// to give them back, and under eight pages for ten minutes they came to
// a ninth of the server's memory. The environment's word stands.
void tuneGeneralHeap() {
#if defined(FROSTLINE_MIMALLOC_HEAP)
    if (std::getenv("MIMALLOC_ABANDONED_PAGE_DECOMMIT") == nullptr) mi_option_set(mi_option_abandoned_page_decommit, 1);
#endif
}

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
