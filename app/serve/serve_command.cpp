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

int runServer(Session& session, const ServeOptions& options, std::ostream& out, std::ostream& err) {
    World& world = session.world();
    if (!std::filesystem::is_regular_file(options.pageFolder / "index.html")) {
        err << "frostline serve: " << (options.pageFolder / "index.html").string() << " is missing (--web DIR)\n";
        return 2;
    }
    if (!world.hasScene(options.scene)) {
        err << "frostline serve: no scene named " << options.scene << " (--scene NAME)\n";
        return 2;
    }
    world.loadScene(options.scene);

    serve::Hub hub;
    serve::GameHost host(world, options.inspect);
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
    const bool quit = serve::runGame(host, hub, g_interrupted);
    hub.close();
    front->stop();
    http.join();
    out << "frostline serve: " << (quit ? "the game quit" : "stopped") << std::endl;
    return 0;
}

}  // namespace frost::app
