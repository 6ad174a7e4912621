/*
 * Turns HTTP requests into work for the running game and its answers back into JSON. Commands,
 * dumps and state requests are handed to the hub as closures over the game host, and the handler
 * blocks on the future until a reply or a timeout. A page opens the stream first, since its
 * opening event carries the token that its later commands must present.
 */
#include "serve_http.h"

#include <chrono>

#include "platform/core/program_modules.h"

namespace frost::app::serve {
namespace {

using Json = nlohmann::json;

// Threads for commands and files, beside the one each open stream holds.
constexpr int kCommandThreads = 8;
// How long a command waits for the game's answer; the game answers within
// a frame, so only a game that has stopped makes one wait this long.
constexpr auto kAnswerWait = std::chrono::seconds(10);
// A stream with nothing new sends a comment this often, so that a page
// that has gone is noticed and its seat freed.
constexpr auto kKeepAlive = std::chrono::seconds(5);
constexpr int kSocketTimeoutSeconds = 5;

HttpAnswer json(int status, const Json& body) {
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // here instead.
    return {status, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

HttpAnswer json(const Reply& reply) { return json(reply.status, reply.body); }

HttpAnswer refusal(const Refusal& r) { return json(r.status(), {{"error", r.what()}}); }

Reply await(std::future<Reply> answer) {
    // Giving up does not withdraw the submitted closure, which may still run later, so closures
    // own what they use of the request.
    if (answer.wait_for(kAnswerWait) != std::future_status::ready)
        return {503, {{"error", "the game did not answer in time"}}};
    return answer.get();
}

std::string event(const char* name, const std::string& data) {
    // A blank line ends an event, so the data must be a single line, as compact JSON is.
    return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

LocalHttpSettings settingsFor(const std::filesystem::path& pageFolder) {
    // With every page streaming, kCommandThreads threads are still left to answer commands.
    return {pageFolder, Hub::kMaxPages + kCommandThreads, kMaxRequestBytes, kSocketTimeoutSeconds};
}

}  // namespace

HttpFront::HttpFront(Hub& hub, const std::filesystem::path& pageFolder)
    : hub_(hub),
      server_(moduleFunction<MakeLocalHttpServer>(kHttpServerModule, kHttpServerEntry)(settingsFor(pageFolder))) {
    routes();
}

HttpFront::~HttpFront() = default;

void HttpFront::routes() {
    server_->post("/api/command", [this](const HttpAsk& ask) {
        try {
            Request request = decodeRequest(ask.body);
            if (std::holds_alternative<DriveCommand>(request.command)) {
                // Handled before mustDrive, because a page asks for the controls while it does not
                // hold them.
                hub_.drive(request.token);
                return json(200, {{"ok", true}, {"did", "took the controls"}});
            }
            hub_.mustDrive(request.token);
            return json(await(hub_.submit([c = std::move(request.command)](GameHost& host) { return host.apply(c); })));
        } catch (const Refusal& r) {
            return refusal(r);
        }
    });

    server_->get("/api/dump", [this](const HttpAsk& ask) {
        try {
            const auto id = ask.params.find("id");
            if (id == ask.params.end()) throw Refusal(400, "a dump needs ?id=N: the id of an object");
            const ObjectId object = decodeObjectId(id->second);
            return json(await(hub_.submit([object](GameHost& host) { return host.dump(object); })));
        } catch (const Refusal& r) {
            return refusal(r);
        }
    });

    server_->get("/api/state", [this](const HttpAsk&) {
        // The snapshot is text, parsed here because a Reply carries its body as JSON.
        return json(await(hub_.submit([this](GameHost& host) {
            return Reply{200, Json::parse(host.snapshot(hub_.audience()))};
        })));
    });

    server_->stream("/api/stream", "text/event-stream", [this](const HttpAsk&) {
        Page page;
        try {
            page = hub_.join();
        } catch (const Refusal& r) {
            return HttpStream{refusal(r), {}, {}};
        }
        // Shared pointers keep the stream's position between calls, as the lambda's own captures
        // are const.
        auto seen = std::make_shared<std::uint64_t>(0);
        auto greeted = std::make_shared<bool>(false);
        return HttpStream{
            std::nullopt,
            [this, page, seen, greeted]() -> std::optional<std::string> {
                if (!*greeted) {
                    *greeted = true;
                    return event("hello", Json{{"id", page.id}, {"token", page.token}}.dump());
                }
                const auto snapshot = hub_.next(*seen, kKeepAlive);
                // Checked after the wait, so that a hub closed meanwhile yields no further event.
                if (hub_.closed()) return std::nullopt;
                return snapshot ? event("state", *snapshot) : std::string(": still here\n\n");
            },
            [this, token = page.token] { hub_.leave(token); }};
    });
}

}  // namespace frost::app::serve
