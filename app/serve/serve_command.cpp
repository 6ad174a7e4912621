#include "serve/serve_command.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <ostream>
#include <thread>

#include "serve/serve_host.h"
#include "serve/serve_http.h"
#include "serve/serve_hub.h"
#include "serve/serve_loop.h"
#include "session/session.h"

namespace frost::app {
namespace {

std::atomic<bool> g_interrupted{false};

void interrupt(int) { g_interrupted = true; }

}  // namespace

int runServer(const SessionOptions& sessionOptions, const ServeOptions& options, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::is_regular_file(options.pageFolder / "index.html")) {
        err << "frostline serve: " << (options.pageFolder / "index.html").string() << " is missing (--web DIR)\n";
        return 2;
    }
    auto session = std::make_unique<Session>(sessionOptions);
    if (!session->world().hasScene(options.scene)) {
        err << "frostline serve: no scene named " << options.scene << " (--scene NAME)\n";
        return 2;
    }

    serve::Hub hub;
    std::unique_ptr<serve::HttpFront> front;
    int port = 0;
    try {
        front = std::make_unique<serve::HttpFront>(hub, options.pageFolder);
        port = front->bind(options.port);
    } catch (const std::exception& e) {
        err << "frostline serve: " << e.what() << "\n";
        return 1;
    }
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    out << "frostline serve: http://127.0.0.1:" << port << "/" << (options.inspect ? " (inspect)" : "") << std::endl;
    std::thread http([&] { front->run(); });
    int status = 0;
    std::uint64_t firstId = 1;
    for (;;) {
        session->world().loadScene(options.scene);
        serve::Ending ending;
        {
            serve::GameHost host(session->world(), options.inspect, firstId);
            ending = serve::runGame(host, hub, g_interrupted);
            firstId = host.nextId();
        }
        if (ending == serve::Ending::Stopped) break;
        // The store the game left is closed before the new session opens it.
        session.reset();
        try {
            session = std::make_unique<Session>(sessionOptions);
        } catch (const std::exception& e) {
            err << "frostline serve: the game cannot start again: " << e.what() << "\n";
            status = 1;
            break;
        }
        out << "frostline serve: the game starts again" << std::endl;
    }
    hub.close();
    front->stop();
    http.join();
    out << "frostline serve: stopped" << std::endl;
    return status;
}

}  // namespace frost::app
