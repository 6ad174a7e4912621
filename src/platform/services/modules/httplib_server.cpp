// The module frostline-http-server: the browser view's server over
// cpp-httplib, on 127.0.0.1 only.

#include <httplib.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/services/local_http_server.h"

namespace frost {
namespace {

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

// Gives every refusal the same JSON shape, such as {"error":"the address is too long"}.
void refuse(httplib::Response& res, int status, const std::string& why) {
    const nlohmann::json body{{"error", why}};
    // The text can quote a request's path, which need not be valid UTF-8; bad bytes are replaced,
    // where the default handler would throw.
    answer(res, {status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

HttpAsk askOf(const httplib::Request& req) {
    HttpAsk ask{req.method, req.path, req.body, {}};
    // For a query of a=1&a=2 the route sees a as 1.
    for (const auto& [name, value] : req.params) ask.params.emplace(name, value);  // keeps the first of each
    return ask;
}

class HttplibServer final : public LocalHttpServer {
public:
    explicit HttplibServer(const LocalHttpSettings& settings) : settings_(settings) {
        const int threads = settings.threads;
        // httplib calls this when it starts to listen and owns the pool it gets. An open stream
        // occupies one of these threads for as long as it lasts, so the number also bounds how
        // many can be served side by side.
        server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        // The library also shares the port with any other server that asks
        // (SO_REUSEPORT), so a second `serve` on a port in use would take
        // half of the first one's pages: only a quick rebind is allowed.
        server_.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        server_.set_payload_max_length(settings.maxRequestBytes);
        server_.set_read_timeout(settings.socketTimeoutSeconds, 0);
        server_.set_write_timeout(settings.socketTimeoutSeconds, 0);
        // Runs for error statuses, also those a route chose itself; the test for an empty body
        // keeps the route's own explanation.
        server_.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (res.body.empty()) refuse(res, res.status, reasonFor(req, res.status));
        });
        // A throwing route costs its caller a 500 and leaves the server running. Something thrown
        // that is no std::exception has no text to add, so the bare sentence stays.
        server_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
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
        // httplib reads the path as a pattern, so characters special to regular expressions keep
        // their meaning in it.
        server_.Get(path, [route = std::move(route)](const httplib::Request& req, httplib::Response& res) {
            answer(res, route(askOf(req)));
        });
    }

    void post(const std::string& path, Route route) override {
        server_.Post(path, [route = std::move(route)](const httplib::Request& req, httplib::Response& res) {
            answer(res, route(askOf(req)));
        });
    }

    void stream(const std::string& path, const std::string& contentType, StreamRoute route) override {
        server_.Get(path, [route = std::move(route), contentType](const httplib::Request& req,
                                                                   httplib::Response& res) {
            HttpStream stream = route(askOf(req));
            // A refusal has to be decided here, before the first chunk, while a status and an
            // ordinary body can still be sent.
            if (stream.refusal) return answer(res, *stream.refusal);
            res.set_header("Cache-Control", "no-store");
            res.set_chunked_content_provider(
                contentType,
                [next = std::move(stream.next)](std::size_t, httplib::DataSink& sink) {
                    // Asked again and again on the pool's thread. The stream ends when next() has
                    // nothing more or when the write fails because the client has gone.
                    const std::optional<std::string> chunk = next();
                    return chunk && sink.write(chunk->data(), chunk->size());
                },
                [closed = std::move(stream.closed)](bool) {
                    if (closed) closed();
                });
        });
    }

    bool serveFiles() { return server_.set_mount_point("/", settings_.files.string()); }

    // Returns the port really bound, or -1. Port 0 lets the system choose, 8080 yields 8080 or -1
    // if it is taken. Binding apart from run() lets the caller learn the port before the thread
    // blocks.
    int bind(int port) override {
        return port == 0 ? server_.bind_to_any_port("127.0.0.1")
                         : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    }

    void run() override { server_.listen_after_bind(); }

    // Needs a run() that has started or is about to on another thread, since it waits for that.
    void stop() override {
        // A stop before the server runs would be lost, and run() would never return.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
    }

private:
    // Why httplib itself refused a request, where no route gave a reason.
    std::string reasonFor(const httplib::Request& req, int status) const {
        switch (status) {
        case 404: return "no such page or endpoint: " + req.method + " " + req.path;
        case 413: return "the request is larger than " + std::to_string(settings_.maxRequestBytes) + " bytes";
        case 414: return "the address is too long";
        default: return "the request could not be read (HTTP " + std::to_string(status) + ")";
        }
    }

    LocalHttpSettings settings_;
    httplib::Server server_;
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
