#include "serve_http.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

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
constexpr time_t kSocketTimeoutSeconds = 5;

void send(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void send(httplib::Response& res, const Reply& reply) { send(res, reply.status, reply.body); }

Reply await(std::future<Reply> answer) {
    if (answer.wait_for(kAnswerWait) != std::future_status::ready)
        return {503, {{"error", "the game did not answer in time"}}};
    return answer.get();
}

bool write(httplib::DataSink& sink, const std::string& text) { return sink.write(text.data(), text.size()); }

std::string event(const char* name, const std::string& data) {
    return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

// Why httplib itself refused a request, where our handlers gave no reason.
std::string reasonFor(const httplib::Request& req, int status) {
    switch (status) {
    case 404: return "no such page or endpoint: " + req.method + " " + req.path;
    case 413: return "the request is larger than " + std::to_string(kMaxRequestBytes) + " bytes";
    case 414: return "the address is too long";
    default: return "the request could not be read (HTTP " + std::to_string(status) + ")";
    }
}

}  // namespace

HttpFront::HttpFront(Hub& hub, const std::filesystem::path& pageFolder)
    : hub_(hub), pageFolder_(pageFolder), server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(Hub::kMaxPages + kCommandThreads); };
    server_->set_payload_max_length(kMaxRequestBytes);
    server_->set_read_timeout(kSocketTimeoutSeconds, 0);
    server_->set_write_timeout(kSocketTimeoutSeconds, 0);
    if (!server_->set_mount_point("/", pageFolder_.string()))
        throw std::runtime_error("the page's folder " + pageFolder_.string() + " cannot be served");
    routes();
}

HttpFront::~HttpFront() = default;

void HttpFront::routes() {
    server_->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.body.empty()) send(res, res.status, {{"error", reasonFor(req, res.status)}});
    });
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        std::string why = "the server failed";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            why += std::string(": ") + x.what();
        } catch (...) {
        }
        send(res, 500, {{"error", why}});
    });

    server_->Post("/api/command", [this](const httplib::Request& req, httplib::Response& res) {
        try {
            Request request = decodeRequest(req.body);
            if (std::holds_alternative<DriveCommand>(request.command)) {
                hub_.drive(request.token);
                return send(res, 200, {{"ok", true}, {"did", "took the controls"}});
            }
            hub_.mustDrive(request.token);
            send(res, await(hub_.submit([c = std::move(request.command)](GameHost& host) { return host.apply(c); })));
        } catch (const Refusal& r) {
            send(res, r.status(), {{"error", r.what()}});
        }
    });

    server_->Get("/api/dump", [this](const httplib::Request& req, httplib::Response& res) {
        try {
            if (!req.has_param("id")) throw Refusal(400, "a dump needs ?id=N: the id of an object");
            const ObjectId id = decodeObjectId(req.get_param_value("id"));
            send(res, await(hub_.submit([id](GameHost& host) { return host.dump(id); })));
        } catch (const Refusal& r) {
            send(res, r.status(), {{"error", r.what()}});
        }
    });

    server_->Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
        send(res, await(hub_.submit([this](GameHost& host) {
                 return Reply{200, Json::parse(host.snapshot(hub_.audience()))};
             })));
    });

    server_->Get("/api/stream", [this](const httplib::Request&, httplib::Response& res) {
        Page page;
        try {
            page = hub_.join();
        } catch (const Refusal& r) {
            return send(res, r.status(), {{"error", r.what()}});
        }
        res.set_header("Cache-Control", "no-store");
        auto seen = std::make_shared<std::uint64_t>(0);
        auto greeted = std::make_shared<bool>(false);
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, page, seen, greeted](std::size_t, httplib::DataSink& sink) {
                if (!*greeted) {
                    *greeted = true;
                    return write(sink, event("hello", Json{{"id", page.id}, {"token", page.token}}.dump()));
                }
                const auto snapshot = hub_.next(*seen, kKeepAlive);
                if (hub_.closed()) return false;
                return write(sink, snapshot ? event("state", *snapshot) : std::string(": still here\n\n"));
            },
            [this, token = page.token](bool) { hub_.leave(token); });
    });
}

int HttpFront::bind(int port) {
    const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    return bound;
}

void HttpFront::run() { server_->listen_after_bind(); }

void HttpFront::stop() {
    // A stop before the server runs would be lost, and run() would never return.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

}  // namespace frost::app::serve
