#pragma once
// `frostline serve`: the game in real time behind a page at
// http://127.0.0.1:PORT/ (see docs/front-end.md).

#include <filesystem>
#include <iosfwd>
#include <string>

namespace frost::app {

class Session;

struct ServeOptions {
    int port = 8080;  // 0: a free port, printed
    std::string scene = "MainMenu";
    bool inspect = false;
    std::filesystem::path pageFolder;
};

// Serves until the game quits or the program is interrupted (SIGINT,
// SIGTERM); prints the address on `out` as soon as it listens.
int runServer(Session& session, const ServeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace frost::app
