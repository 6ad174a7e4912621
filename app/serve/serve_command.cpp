/*
 * Runs the game behind a local HTTP server until it is interrupted. The main thread plays one game
 * session after another, while a second thread answers requests; the two meet in the hub. Each
 * round opens a session, wraps its world in a host, and runs it until it ends or asks to start
 * afresh. Request numbering and a requested seek position are carried from one round to the next.
 * Startup problems return a status at once, while later ones leave the loop and go through the
 * common shutdown.
 */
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
#include "serve/serve_replay.h"
#include "session/session.h"

namespace frost::app {
namespace {

// Set from the signal handler and read by the running game loop, so it has to be atomic. It is
// global because a signal handler cannot be given data of its own.
std::atomic<bool> g_interrupted{false};

// Does nothing but store the flag, since very little else is allowed inside a signal handler. The
// game loop notices it and ends in its own time.
void interrupt(int) { g_interrupted = true; }

// The file of the n-th session's recording: FILE, then FILE-2.scn, ...
std::optional<std::filesystem::path> recordingFile(const ServeOptions& options, int session) {
    // Also covers the case without recording, where the empty option is returned as it is.
    if (!options.record || session == 1) return options.record;
    std::filesystem::path file = *options.record;
    // replace_filename keeps the folder: for out/run.scn, session 2 gives out/run-2.scn and
    // session 3 gives out/run-3.scn.
    return file.replace_filename(file.stem().string() + "-" + std::to_string(session) + file.extension().string());
}

// A session of the game, as the server runs it: the program's session, and
// its recording, or the replay it plays back.
struct GameSession {
    // openSession fills either recorder or replay, not both, and runServer tells from that whether
    // to play back or record. Both are built on the world of this session.
    std::unique_ptr<Session> session;
    std::unique_ptr<serve::Recorder> recorder;
    std::unique_ptr<serve::Replay> replay;
};

// The n-th session; throws std::runtime_error with what to tell.
GameSession openSession(const SessionOptions& sessionOptions, const ServeOptions& options,
                        const serve::RecordingStart& start, int n) {
    GameSession game;
    game.session = std::make_unique<Session>(sessionOptions);
    World& world = game.session->world();
    if (options.replay) {
        game.replay = std::make_unique<serve::Replay>(*options.replay, world);
    } else {
        // Checked when no replay is given, because a replay does not use options.scene. Failing
        // here stops the start before a recorder is made.
        if (!world.hasScene(options.scene))
            throw std::runtime_error("no scene named " + options.scene + " (--scene NAME)");
        game.recorder = std::make_unique<serve::Recorder>(world, start, recordingFile(options, n));
    }
    return game;
}

}  // namespace

int runServer(const SessionOptions& sessionOptions, const ServeOptions& options, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::is_regular_file(options.pageFolder / "index.html")) {
        err << "frostline serve: " << (options.pageFolder / "index.html").string() << " is missing (--web DIR)\n";
        return 2;
    }
    serve::RecordingStart start;
    start.seed = sessionOptions.seed;
    start.content = options.contentIdentity;
    start.program = options.programVersion;
    start.offline = sessionOptions.network.offline;
    // True when all services are live or when at least one web entry is listed as live.
    start.liveServices = sessionOptions.network.live || !sessionOptions.network.liveWeb.empty();
    int sessions = 1;
    GameSession game;
    try {
        // The first session is opened before the port is bound, so a bad scene or replay ends the
        // program with 2 before the server listens. A failure to bind returns 1.
        game = openSession(sessionOptions, options, start, sessions);
    } catch (const std::exception& e) {
        err << "frostline serve: " << e.what() << "\n";
        return 2;
    }

    serve::Hub hub;
    std::unique_ptr<serve::HttpFront> front;
    int port = 0;
    try {
        front = std::make_unique<serve::HttpFront>(hub, options.pageFolder);
        // The returned port is the one printed below; with options.port at 0 it is the only way to
        // learn which one was chosen.
        port = front->bind(options.port);
    } catch (const std::exception& e) {
        err << "frostline serve: " << e.what() << "\n";
        return 1;
    }
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    out << "frostline serve: http://127.0.0.1:" << port << "/" << (options.inspect ? " (inspect)" : "") << std::endl;
    // run occupies this thread until front->stop is called. hub and front are declared before it
    // and outlive it, because the thread is joined before the function returns.
    std::thread http([&] { front->run(); });
    int status = 0;
    std::uint64_t firstId = 1;
    std::optional<std::int64_t> seekTo;
    for (;;) {
        if (game.recorder && game.recorder->file())
            out << "frostline serve: recording to " << game.recorder->file()->string() << std::endl;
        serve::Ending ending;
        {
            // The block ends the host before game is emptied below, since the host works on that
            // session's world.
            serve::GameHost host(game.session->world(), options.inspect, firstId);
            host.completing(options.completer);
            if (game.replay) {
                host.play(std::move(game.replay));
                // A position asked for in the previous round is applied to this round's new
                // replay, which was opened again from the same file.
                if (seekTo) host.seek(*seekTo);
            } else {
                host.record(game.recorder.get());
                host.begin(options.scene);
            }
            ending = serve::runGame(host, hub, g_interrupted);
            // Must happen while the host still exists, because the recording ends with what the
            // host has shown.
            if (game.recorder) game.recorder->end(host.shown());
            seekTo = host.seekAsked();
            // The next host goes on counting where this one stopped, so numbers are not used again
            // by a later session.
            firstId = host.nextId();
        }
        if (ending == serve::Ending::Stopped) break;
        // The store the game left is closed before the new session opens it.
        game = {};
        try {
            game = openSession(sessionOptions, options, start, ++sessions);
        } catch (const std::exception& e) {
            err << "frostline serve: the game cannot start again: " << e.what() << "\n";
            // A failed restart does not return directly: leaving the loop still closes the hub and
            // joins the thread, and then reports 1.
            status = 1;
            break;
        }
        if (ending == serve::Ending::StartAgain) out << "frostline serve: the game starts again" << std::endl;
    }
    // The order matters at the end: join waits for run to return, so front must be stopped first.
    // A thread that is still joinable when destroyed would terminate the program.
    hub.close();
    front->stop();
    http.join();
    out << "frostline serve: stopped" << std::endl;
    return status;
}

}  // namespace frost::app
