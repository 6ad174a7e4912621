#pragma once
// `frostline serve`: the game in real time behind a page at
// http://127.0.0.1:PORT/ (see docs/front-end.md).

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "serve/serve_host.h"
#include "session/session.h"

namespace frost::app {

struct ServeOptions {
    int port = 8080;  // 0: a free port, printed
    std::string scene = "MainMenu";
    bool inspect = false;
    std::filesystem::path pageFolder;
    // Where each session's recording is written as it goes: the first
    // session's to this file, those started again after the game quit to
    // FILE-2.scn, FILE-3.scn ... beside it.
    std::optional<std::filesystem::path> record;
    // Plays this recording (or any scenario file) back instead: its lines
    // drive the game, and the pages watch (serve_replay.h). Nothing is recorded.
    std::optional<std::filesystem::path> replay;
    // How the page's scenario box completes a line (the shell's completion).
    serve::Completer completer;
    // For the recordings' first lines: what frostline --version tells.
    std::string contentIdentity;
    std::string programVersion;
};

// Serves until the program is interrupted (SIGINT, SIGTERM); prints the
// address on `out` as soon as it listens. Each session of the game is a
// session of the program's (`session`); when the game quits, a page may
// start a new one, in the same store. Every session is recorded from its
// first frame (serve_recorder.h); an interrupted server ends the
// recording of the session under way before it stops.
int runServer(const SessionOptions& session, const ServeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace frost::app
