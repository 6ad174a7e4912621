// The module frostline-http-server: the browser view's server over
// cpp-httplib, on 127.0.0.1 only. The library parses requests and writes
// answers; what it reads, how long it may take, and how many connections
// it holds are the connections' (httplib_connections.h). Every request's
// head passes the checks here and the program's gate before its body is
// read, if it is read at all.

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/services/modules/httplib_connections.h"
#include "platform/services/local_http_server.h"

namespace frost {
namespace {

using http::Connection;
using http::Cut;
using http::RequestStream;

// Serves local pages, JSON errors and endless streams by translating between httplib's requests
// and the plain ask and answer types that routes work with. The constructor sets limits and error
// handling, the factory at the end mounts the folder of files, and the caller then adds routes,
// binds and runs. Handlers run on the pool's threads, so routes may be called at the same time.
// run() blocks its thread until stop() is called from another.
void answer(httplib::Response& res, const HttpAnswer& answer) {
    res.status = answer.status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(answer.body, answer.contentType);
}

HttpAnswer refusal(int status, const std::string& why) {
    return {status, nlohmann::json{{"error", why}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

void refuse(httplib::Response& res, int status, const std::string& why) { answer(res, refusal(status, why)); }

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

HttpAsk askOf(const httplib::Request& req) {
    HttpAsk ask{req.method, req.path, {}, {}, {}};
    for (const auto& [name, value] : req.params) ask.params.emplace(name, value);  // keeps the first of each
    for (const auto& [name, value] : req.headers)
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT") ask.headers.emplace(lowered(name), value);
    return ask;
}

constexpr const char* kGaveWay = "the request was slow to arrive, and gave way to another from its address";

// The request being served on this thread: each connection has a thread
// of its own and carries one request.
struct Exchange {
    Connection& connection;
    RequestStream& stream;
    bool checked = false;
    bool refused = false;
};
thread_local Exchange* current = nullptr;

// Runs every task where it is handed over: the listener's only task is a
// new connection, which the connections give a thread of their own.
class OnTheAcceptingThread final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

// cpp-httplib's server with its connections handed to ours.
class Listener final : public httplib::Server {
public:
    explicit Listener(std::function<void(socket_t)> accepted) : accepted_(std::move(accepted)) {}
    // Reads one request from the stream and writes its answer.
    void answerOne(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
    // The library listens with a queue of 5 connections not yet accepted:
    // a page that opens its files at once, or a few clients more, would
    // see theirs dropped and tried again a second later.
    void widenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t socket) override {
        accepted_(socket);
        return true;
    }
    std::function<void(socket_t)> accepted_;
};

bool isDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

class HttplibServer final : public LocalHttpServer {
public:
    explicit HttplibServer(const LocalHttpSettings& settings)
        : settings_(settings),
          listener_([this](socket_t socket) { connections_.open(socket); }),
          connections_(settings.connectionsPerAddress, settings.connections, [this](Connection& c) { serve(c); }) {
        listener_.new_task_queue = [] { return new OnTheAcceptingThread; };
        // The library also shares the port with any other server that asks
        // (SO_REUSEPORT), so a second `serve` on a port in use would take
        // half of the first one's pages: only a quick rebind is allowed.
        listener_.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        listener_.set_payload_max_length(settings.maxRequestBytes);
        httplib::Headers headers;
        for (const auto& [name, value] : settings.headers) headers.emplace(name, value);
        listener_.set_default_headers(std::move(headers));
        listener_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            return admitted(req, res) ? httplib::Server::HandlerResponse::Unhandled
                                      : httplib::Server::HandlerResponse::Handled;
        });
        // A client that waits to be told to send its body is told only once its head has passed.
        listener_.set_expect_100_continue_handler([this](const httplib::Request& req, httplib::Response& res) {
            return admitted(req, res) ? 100 : res.status;
        });
        listener_.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return;
            if (current != nullptr && current->connection.evicted) return refuse(res, 408, kGaveWay);
            if (current != nullptr) {
                const Cut cut = current->stream.cut();
                if (cut == Cut::HeadTooLarge && res.status != 414) res.status = 431;
                if (cut == Cut::BodyTooLarge) res.status = 413;
                if (cut == Cut::TooSlow) res.status = 408;
            }
            refuse(res, res.status, reasonFor(req, res.status));
        });
        listener_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            std::string why = "the server failed";
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                why += std::string(": ") + x.what();
            } catch (...) {
            }
            refuse(res, 500, why);
        });
    }

    void get(const std::string& path, Route route) override {
        listener_.Get(path, [route = std::move(route)](const httplib::Request& req, httplib::Response& res) {
            answer(res, route(askOf(req)));
        });
    }

    void post(const std::string& path, Route route) override {
        posts_.insert(path);
        listener_.Post(path, [this, route = std::move(route)](const httplib::Request& req, httplib::Response& res,
                                                              const httplib::ContentReader& read) {
            HttpAsk ask = askOf(req);
            bool tooLarge = false;
            const bool whole = read([&](const char* data, std::size_t length) {
                tooLarge = ask.body.size() + length > settings_.maxRequestBytes;
                if (!tooLarge) ask.body.append(data, length);
                return !tooLarge;
            });
            current->connection.reading = false;
            // A body cut short reads as if it had ended: it is never carried out.
            const Cut cut = current->stream.cut();
            if (tooLarge || cut == Cut::BodyTooLarge) return refuse(res, 413, reasonFor(req, 413));
            if (current->connection.evicted) return refuse(res, 408, kGaveWay);
            if (cut == Cut::TooSlow) return refuse(res, 408, reasonFor(req, 408));
            if (!whole) return refuse(res, 400, "the request's body could not be read");
            answer(res, route(ask));
        });
    }

    void stream(const std::string& path, const std::string& contentType, StreamRoute route) override {
        streams_.insert(path);
        listener_.Get(path, [route = std::move(route), contentType](const httplib::Request& req,
                                                                    httplib::Response& res) {
            HttpStream stream = route(askOf(req));
            if (stream.refusal) return answer(res, *stream.refusal);
            current->stream.streaming();
            res.set_header("Cache-Control", "no-store");
            res.set_chunked_content_provider(
                contentType,
                [next = std::move(stream.next)](std::size_t, httplib::DataSink& sink) {
                    const std::optional<std::string> chunk = next();
                    return chunk && sink.write(chunk->data(), chunk->size());
                },
                [closed = std::move(stream.closed)](bool) {
                    if (closed) closed();
                });
        });
    }

    void gate(Gate gate) override { gate_ = std::move(gate); }

    bool serveFiles() { return listener_.set_mount_point("/", settings_.files.string()); }

    int bind(int port) override {
        const int bound = port == 0 ? listener_.bind_to_any_port("127.0.0.1")
                                    : (listener_.bind_to_port("127.0.0.1", port) ? port : -1);
        if (bound >= 0) listener_.widenQueue();
        return bound;
    }

    void run() override {
        listener_.listen_after_bind();
        connections_.closeAll();
    }

    void stop() override {
        // A stop before the server runs would be lost, and run() would never return.
        while (!listener_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        listener_.stop();
    }

private:
    void serve(Connection& connection) {
        RequestStream stream(connection.socket,
                             {settings_.maxHeadBytes, std::chrono::seconds(settings_.socketTimeoutSeconds),
                              std::chrono::seconds(settings_.requestSeconds)});
        Exchange exchange{connection, stream};
        current = &exchange;
        listener_.answerOne(stream);
        current = nullptr;
    }

    // Whether the request may go on to its file or route; when not, `res`
    // holds the refusal. Its body, if any, has not been read.
    bool admitted(const httplib::Request& req, httplib::Response& res) {
        Exchange& x = *current;
        if (x.checked) return !x.refused;
        x.checked = true;
        std::optional<HttpAnswer> why;
        if (x.connection.overLimit)
            why = refusal(503, std::to_string(settings_.connectionsPerAddress) + " connections from " +
                                   x.connection.address + " are open already; try again when one has ended");
        if (!why && gate_) why = gate_(askOf(req));
        if (!why) why = framing(req);
        x.refused = why.has_value();
        if (x.refused || req.method != "POST") x.connection.reading = false;
        if (x.refused) {
            answer(res, *why);
            return false;
        }
        if (streams_.contains(req.path)) connections_.streamed(x.connection);
        // A body may bring its framing (the chunks' sizes) beside its bytes.
        x.stream.bodyFollows(req.method == "POST" ? 2 * settings_.maxRequestBytes + settings_.maxHeadBytes : 0);
        return true;
    }

    // The method, and a body's framing, so that no body is read that will
    // not be taken whole.
    std::optional<HttpAnswer> framing(const httplib::Request& req) const {
        const std::size_t lengths = req.get_header_value_count("Content-Length");
        const std::size_t framings = req.get_header_value_count("Transfer-Encoding");
        if (lengths > 1 || framings > 1 || (lengths == 1 && framings == 1))
            return refusal(400, "a body is framed by one Content-Length or one Transfer-Encoding, not both or twice");
        if (framings == 1 && lowered(req.get_header_value("Transfer-Encoding")) != "chunked")
            return refusal(400, "a body's Transfer-Encoding may be chunked only, not \"" +
                                    req.get_header_value("Transfer-Encoding") + "\"");
        if (req.has_header("Content-Encoding"))
            return refusal(415, "a body is sent as it is, without a Content-Encoding");
        const std::string length = req.get_header_value("Content-Length");
        if (lengths == 1 && !isDigits(length))
            return refusal(400, "Content-Length must be a whole number of bytes, not \"" + length + "\"");
        const bool body = framings == 1 || (lengths == 1 && std::stoull(length) > 0);
        if (req.method == "GET" || req.method == "HEAD") {
            if (body) return refusal(400, req.method + " " + req.path + " takes no body");
            return std::nullopt;
        }
        if (req.method != "POST") return refusal(405, "only GET, HEAD and POST are served, not " + req.method);
        if (!posts_.contains(req.path)) return refusal(404, "no such endpoint: POST " + req.path);
        if (lengths == 1 && std::stoull(length) > settings_.maxRequestBytes) return refusal(413, reasonFor(req, 413));
        return std::nullopt;
    }

    // Why the server itself refused a request, where no route gave a reason.
    std::string reasonFor(const httplib::Request& req, int status) const {
        switch (status) {
        case 404: return "no such page or endpoint: " + req.method + " " + req.path;
        case 408:
            return "the request did not arrive within " + std::to_string(settings_.requestSeconds) +
                   " s (or stalled for " + std::to_string(settings_.socketTimeoutSeconds) + " s)";
        case 413: return "the request's body is larger than " + std::to_string(settings_.maxRequestBytes) + " bytes";
        case 414: return "the address is too long";
        case 431:
            return "the request's line and header fields are larger than " + std::to_string(settings_.maxHeadBytes) +
                   " bytes";
        default: return "the request could not be read (HTTP " + std::to_string(status) + ")";
        }
    }

    LocalHttpSettings settings_;
    Gate gate_;
    std::set<std::string> posts_, streams_;
    Listener listener_;
    http::Connections connections_;
};

}  // namespace
}  // namespace frost

extern "C" __attribute__((visibility("default"))) frost::LocalHttpServer* frostline_local_http_server(
    const frost::LocalHttpSettings& settings, std::string& whyNot) noexcept {
    try {
        auto server = std::make_unique<frost::HttplibServer>(settings);
        // Until the folder is mounted the unique_ptr owns the server and destroys it on failure;
        // release() then passes ownership to the caller.
        if (server->serveFiles()) return server.release();
        whyNot = "the folder " + settings.files.string() + " cannot be served";
    } catch (const std::exception& e) {
        whyNot = std::string("the server cannot be made: ") + e.what();
    }
    return nullptr;
}
