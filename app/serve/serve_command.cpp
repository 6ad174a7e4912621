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

// The file of the n-th session's recording: FILE, then FILE-2.scn, ...
std::optional<std::filesystem::path> recordingFile(const ServeOptions& options, int session) {
    if (!options.record || session == 1) return options.record;
    std::filesystem::path file = *options.record;
    return file.replace_filename(file.stem().string() + "-" + std::to_string(session) + file.extension().string());
}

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

    serve::RecordingStart start;
    start.seed = sessionOptions.seed;
    start.content = options.contentIdentity;
    start.program = options.programVersion;
    start.offline = sessionOptions.network.offline;
    start.liveServices = sessionOptions.network.live || !sessionOptions.network.liveWeb.empty();
    int sessions = 1;
    std::unique_ptr<serve::Recorder> recorder;
    try {
        recorder = std::make_unique<serve::Recorder>(session->world(), start, recordingFile(options, sessions));
    } catch (const std::exception& e) {
        err << "frostline serve: " << e.what() << " (--record FILE)\n";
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
        if (recorder->file()) out << "frostline serve: recording to " << recorder->file()->string() << std::endl;
        serve::Ending ending;
        {
            serve::GameHost host(session->world(), options.inspect, firstId);
            host.record(recorder.get());
            host.begin(options.scene);
            ending = serve::runGame(host, hub, g_interrupted);
            recorder->end(host.shown());
            firstId = host.nextId();
        }
        recorder.reset();
        if (ending == serve::Ending::Stopped) break;
        // The store the game left is closed before the new session opens it.
        session.reset();
        try {
            session = std::make_unique<Session>(sessionOptions);
            recorder = std::make_unique<serve::Recorder>(session->world(), start, recordingFile(options, ++sessions));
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
