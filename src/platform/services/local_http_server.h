#pragma once
// The seam between the browser view and the module that serves HTTP
// (modules/httplib_server.cpp, loaded as `frostline serve` starts). Only
// standard types cross it, so the module needs nothing of the program, and
// no exception does: the program may carry a C++ runtime of its own, whose
// exceptions the module's could not catch. A route must not throw.
// The server listens on 127.0.0.1 only; it serves a folder's files at "/"
// and the routes it is given. What the server itself refuses (no such
// route, too large, unreadable) and what a route throws are answered with
// a JSON body {"error": "why"}.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace frost {

struct HttpAsk {
    std::string method;
    std::string path;
    std::string body;
    std::map<std::string, std::string> params;  // the query's, the first value of each
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// An open stream: next() waits for the next chunk to send and gives it, or
// nothing to end the stream; closed() is called once as the stream ends,
// whichever side ended it. A refusal is sent instead of a stream.
struct HttpStream {
    std::optional<HttpAnswer> refusal;
    std::function<std::optional<std::string>()> next;
    std::function<void()> closed;
};

struct LocalHttpSettings {
    std::filesystem::path files;  // served at "/"
    int threads = 16;
    std::size_t maxRequestBytes = 16384;
    int socketTimeoutSeconds = 5;
};

class LocalHttpServer {
public:
    using Route = std::function<HttpAnswer(const HttpAsk&)>;
    using StreamRoute = std::function<HttpStream(const HttpAsk&)>;

    virtual ~LocalHttpServer() = default;
    virtual void get(const std::string& path, Route route) = 0;
    virtual void post(const std::string& path, Route route) = 0;
    virtual void stream(const std::string& path, const std::string& contentType, StreamRoute route) = 0;
    // Binds 127.0.0.1:port (0: a free port); returns the port, or -1 when
    // the port cannot be had.
    virtual int bind(int port) = 0;
    // Serves until stop(); call it on a thread of its own.
    virtual void run() = 0;
    // Waits for run() to have started (a stop before it would be lost),
    // then ends it.
    virtual void stop() = 0;
};

inline constexpr const char* kHttpServerModule = "frostline-http-server";
inline constexpr const char* kHttpServerEntry = "frostline_local_http_server";
// The module's entry point: a server, or null with `whyNot` said when the
// files cannot be served.
using MakeLocalHttpServer = LocalHttpServer*(const LocalHttpSettings& settings, std::string& whyNot);

}  // namespace frost
