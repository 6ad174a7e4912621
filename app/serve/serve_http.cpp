/*
 * Serves the pages over HTTP and passes what they ask to the game's thread. A route decodes its
 * request, submits a task to the hub and waits a limited time for the reply, so the game's state
 * is touched only inside such tasks. The stream route works the other way: it pulls snapshots and
 * log lines from the hub for as long as the page stays. The gate looks at a request's head first,
 * and guarded() wraps each route so that no exception gets out. Routes and gate are set in the
 * constructor, before bind().
 */
#include "serve/serve_http.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/base/program_modules.h"
#include "scenario/scenario_tokens.h"
#include "serve/serve_gate.h"

namespace frost::app::serve {
namespace {

// How long a request waits for the game's answer; the game answers within
// a frame, so only a game that has stopped makes one wait this long. A
// scenario line's frames take longer (kMaxScenarioFrames of them at most).
constexpr auto kAnswerWait = std::chrono::seconds(10);
// At most 36000 frames in 300 seconds: a line of full length is answered in time if the machine
// averages 120 frames a second.
constexpr auto kScenarioWait = std::chrono::minutes(5);
// A stream with nothing new sends a comment this often, so that a page
// that has gone is noticed and its seat freed.
constexpr auto kKeepAlive = std::chrono::seconds(5);
// Requests of one client address open at once, beside its streams: the
// page's own requests, many times over, and not a thread per request that
// a slow client could ask for.
constexpr int kConnectionsPerAddress = 32;

// Invalid UTF-8 is replaced because dump() would otherwise throw. failed() builds its answer here
// from inside noexcept functions, where a throw would end the process.
HttpAnswer json(int status, const Json& body) {
    return {status, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

HttpAnswer json(const Reply& reply) { return json(reply.status, reply.body); }

HttpAnswer refusal(const Refusal& r) { return json(r.status(), {{"error", r.what()}}); }

// A timeout gives up the waiting only. Nothing here withdraws the task, so the game may still
// carry it out after the page was told 503.
Reply await(std::future<Reply> answer, std::chrono::seconds wait = kAnswerWait) {
    if (answer.wait_for(wait) != std::future_status::ready)
        return {503, {{"error", "the game did not answer in time"}}};
    return answer.get();
}

// The blank line ends the event. The data must be a single line, since a line break would start a
// new field; JSON dumped without indentation fits, as breaks inside its strings are escaped.
std::string event(const char* name, const std::string& data) {
    return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

LocalHttpSettings settingsFor(const std::filesystem::path& pageFolder) {
    LocalHttpSettings settings;
    settings.files = pageFolder;
    settings.maxRequestBytes = kMaxRequestBytes;
    settings.connectionsPerAddress = kConnectionsPerAddress;
    settings.headers = answerHeaders();
    return settings;
}

// No exception may leave a route for the module (local_http_server.h): what
// a route throws is answered here, as the module answers its own faults,
// and a stream whose next chunk fails ends.
HttpAnswer failed(const char* what) {
    return json(500, {{"error", std::string("the server failed") + (what ? std::string(": ") + what : "")}});
}

LocalHttpServer::Route guarded(LocalHttpServer::Route route) {
    // Being noexcept, the wrapper would end the process if anything escaped, so it also catches
    // what is not a std::exception.
    return [route = std::move(route)](const HttpAsk& ask) noexcept {
        try {
            return route(ask);
        } catch (const std::exception& e) {
            return failed(e.what());
        } catch (...) {
            return failed(nullptr);
        }
    };
}

// A stream is called three times over: to open it, for each chunk and at its close. Each needs its
// own guard, as the later calls come after this function has returned.
LocalHttpServer::StreamRoute guarded(LocalHttpServer::StreamRoute route) {
    return [route = std::move(route)](const HttpAsk& ask) noexcept {
        HttpStream stream;
        try {
            stream = route(ask);
        } catch (const std::exception& e) {
            return HttpStream{failed(e.what()), {}, {}};
        } catch (...) {
            return HttpStream{failed(nullptr), {}, {}};
        }
        // An empty function is left empty. Wrapped, it would look callable and then throw when
        // called.
        if (stream.next)
            stream.next = [next = std::move(stream.next)]() noexcept -> std::optional<std::string> {
                try {
                    return next();
                } catch (...) {
                    return std::nullopt;
                }
            };
        // By now the stream is over and there is nobody to answer, so a failure is dropped.
        if (stream.closed)
            stream.closed = [closed = std::move(stream.closed)]() noexcept {
                try {
                    closed();
                } catch (...) {
                }
            };
        return stream;
    };
}

}  // namespace

HttpFront::HttpFront(Hub& hub, const std::filesystem::path& pageFolder)
    : hub_(hub),
      server_(moduleMade<MakeLocalHttpServer>(kHttpServerModule, kHttpServerEntry, settingsFor(pageFolder))) {
    routes();
    server_->gate([this](const HttpAsk& head) noexcept -> std::optional<HttpAnswer> {
        try {
            // port_ is read at each request and not captured by value, because it is known only
            // once bind() has run, after this gate is set.
            admit(head, port_);
            return std::nullopt;
        } catch (const Refusal& r) {
            return refusal(r);
        } catch (const std::exception& e) {
            return failed(e.what());
        } catch (...) {
            return failed(nullptr);
        }
    });
}

HttpFront::~HttpFront() = default;

// Every route goes through its guard on its way to the module.
void HttpFront::get(const std::string& path, LocalHttpServer::Route route) {
    server_->get(path, guarded(std::move(route)));
}
void HttpFront::post(const std::string& path, LocalHttpServer::Route route) {
    server_->post(path, guarded(std::move(route)));
}
void HttpFront::stream(const std::string& path, const std::string& contentType, LocalHttpServer::StreamRoute route) {
    server_->stream(path, contentType, guarded(std::move(route)));
}

int HttpFront::bind(int port) {
    // The port the server reports is kept, not the one asked for, as the gate needs the real one.
    // A negative number means it could not listen.
    port_ = server_->bind(port);
    if (port_ < 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    return port_;
}

// Routes catch Refusal themselves to keep its status; left to guarded(), it would become a 500.
void HttpFront::routes() {
    post("/api/command", [this](const HttpAsk& ask) {
        try {
            Request request = decodeRequest(ask.body);
            // Handled before mustDrive(), since a page asking for the controls does not hold them
            // yet. The hub settles it without a task for the game.
            if (std::holds_alternative<DriveCommand>(request.command)) {
                hub_.drive(request.token);
                return json(200, {{"ok", true}, {"did", "took the controls"}});
            }
            hub_.mustDrive(request.token);
            const auto wait = std::holds_alternative<ScenarioCommand>(request.command) ? kScenarioWait : kAnswerWait;
            // The task gets an Answer to call instead of returning a Reply, so a line that runs
            // frames can return at once and be answered slices later without holding up the game's
            // thread.
            auto answer = hub_.submitAnswering(
                [c = std::move(request.command)](GameHost& host, Answer a) { host.apply(c, std::move(a)); });
            return json(await(std::move(answer), wait));
        } catch (const Refusal& r) {
            return refusal(r);
        }
    });

    get("/api/dump", [this](const HttpAsk& ask) {
        try {
            const auto id = ask.params.find("id");
            if (id == ask.params.end()) throw Refusal(400, "a dump needs ?id=N: the id of an object");
            // Decoded before anything is submitted, so a malformed id is refused without troubling
            // the game.
            const ObjectId object = decodeObjectId(id->second);
            return json(await(hub_.submit([object](GameHost& host) { return host.dump(object); })));
        } catch (const Refusal& r) {
            return refusal(r);
        }
    });

    get("/api/inspect", [this](const HttpAsk& ask) {
        try {
            const auto id = ask.params.find("id");
            const auto target = ask.params.find("target");
            if (id == ask.params.end() && target == ask.params.end())
                throw Refusal(400, "an inspection needs ?id=N, or ?target=@Name once the object of that id is gone");
            std::optional<ObjectId> object;
            if (id != ask.params.end()) object = decodeObjectId(id->second);
            // A name of at most 1000 bytes is passed on. Tasks capture their values by copy,
            // because await() may time out and this function return while the task is still
            // queued.
            std::string named = target == ask.params.end() ? "" : target->second.substr(0, 1000);
            return json(await(hub_.submit([object, named](GameHost& host) { return host.inspect(object, named); })));
        } catch (const Refusal& r) {
            return refusal(r);
        }
    });

    get("/api/complete", [this](const HttpAsk& ask) {
        const auto line = ask.params.find("line");
        // A missing line completes as an empty one, and a longer one is cut to the length the
        // scenario language allows.
        const std::string before = line == ask.params.end() ? "" : line->second.substr(0, scenario::kMaxLineLength);
        return json(await(hub_.submit([before](GameHost& host) { return host.complete(before); })));
    });

    get("/api/recording", [this](const HttpAsk&) {
        return json(await(hub_.submit([](GameHost& host) { return host.recording(); })));
    });

    get("/api/state", [this](const HttpAsk&) {
        // The snapshot is made in the task, on the game's side, and parsed back because a Reply
        // carries JSON and not text.
        return json(await(hub_.submit([this](GameHost& host) {
            return Reply{200, Json::parse(host.snapshot(hub_.audience()))};
        })));
    });

    stream("/api/stream", "text/event-stream", [this](const HttpAsk&) {
        Page page;
        try {
            // Joined before the stream opens, so a refused page gets a plain answer with a status,
            // and no seat has to be given back.
            page = hub_.join();
        } catch (const Refusal& r) {
            return HttpStream{refusal(r), {}, {}};
        }
        // How far this page has got, kept between calls. Shared pointers let the lambda change
        // them though it is not mutable, and any copies of it share one position.
        auto seen = std::make_shared<std::uint64_t>(0);
        auto logSeen = std::make_shared<std::uint64_t>(0);
        auto greeted = std::make_shared<bool>(false);
        return HttpStream{
            std::nullopt,
            [this, page, seen, logSeen, greeted]() -> std::optional<std::string> {
                // The greeting comes first, as it carries the token the page must send with its
                // commands.
                if (!*greeted) {
                    *greeted = true;
                    return event(
                        "hello",
                        Json{{"id", page.id}, {"token", page.token}, {"maxScenarioFrames", kMaxScenarioFrames}}.dump());
                }
                // Waiting log lines go out before the hub is asked for a snapshot, so a steady
                // flow of frames cannot hold them back.
                if (auto lines = hub_.logSince(*logSeen)) return event("log", *lines);
                // Waits up to kKeepAlive. The hub may have closed meanwhile, which is why closed()
                // is asked after the wait and before anything is sent.
                const auto snapshot = hub_.next(*seen, *logSeen, kKeepAlive);
                if (hub_.closed()) return std::nullopt;
                if (snapshot) return event("state", *snapshot);
                // The wait can end without a snapshot, so the log is tried again before falling
                // back to the keep-alive.
                if (auto lines = hub_.logSince(*logSeen)) return event("log", *lines);
                // A line that starts with a colon is a comment in an event stream: the browser
                // ignores it, but writing it shows whether the page is still there.
                return std::string(": still here\n\n");
            },
            [this, token = page.token] { hub_.leave(token); }};
    });
}

}  // namespace frost::app::serve
