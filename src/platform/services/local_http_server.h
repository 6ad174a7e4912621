#pragma once
// The seam between the browser view and the module that serves HTTP
// (modules/httplib_server.cpp, loaded as `frostline serve` starts). Only
// standard types cross it, so the module needs nothing of the program, and
// no exception does: the program may carry a C++ runtime of its own, whose
// exceptions the module's could not catch. A route or a gate must not throw.
// The server listens on 127.0.0.1 only; it serves a folder's files at "/"
// and the routes it is given. What the server itself refuses (no such
// route, too large, too slow, unreadable, too many connections) and what a
// route throws are answered with a JSON body {"error": "why"}.
//
// No request can hold more of the server than its limits: each connection
// carries one request (its answer says "Connection: close"); its line and
// header fields, and then its body, are counted as they arrive, whatever
// the body's framing, and must come within a time; a body is read only
// for a POST to a route, after the gate let its head through.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frost {

struct HttpAsk {
    std::string method;
    std::string path;  // decoded
    std::string body;
    std::map<std::string, std::string> params;  // the query's, the first value of each
    // The header fields by their names in lower case, each as often as it came.
    std::multimap<std::string, std::string> headers;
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
    // A body's bytes, whatever its framing; a Content-Length past it is
    // refused before the body is read, any other body as soon as it passes.
    std::size_t maxRequestBytes = 16384;
    // The request line and the header fields together.
    std::size_t maxHeadBytes = 16384;
    // How long one read or write may wait for the other side.
    int socketTimeoutSeconds = 5;
    // How long a request's head and body may take to arrive, all told.
    int requestSeconds = 10;
    // Connections open at once from one client address, streams aside (they
    // are their route's to count); past it a connection is answered 503.
    int connectionsPerAddress = 32;
    // Connections open at once from everywhere, streams included; past it a
    // new one is closed unanswered.
    int connections = 256;
    // Header fields of every answer, the server's own refusals included.
    std::vector<std::pair<std::string, std::string>> headers;
};

class LocalHttpServer {
public:
    using Route = std::function<HttpAnswer(const HttpAsk&)>;
    using StreamRoute = std::function<HttpStream(const HttpAsk&)>;
    // Sees every request's head (its body empty and unread) before any file
    // or route: an answer refuses the request, which goes no further.
    using Gate = std::function<std::optional<HttpAnswer>(const HttpAsk&)>;

    virtual ~LocalHttpServer() = default;
    virtual void get(const std::string& path, Route route) = 0;
    virtual void post(const std::string& path, Route route) = 0;
    virtual void stream(const std::string& path, const std::string& contentType, StreamRoute route) = 0;
    virtual void gate(Gate gate) = 0;
    // Binds 127.0.0.1:port (0: a free port); returns the port, or -1 when
    // the port cannot be had.
    virtual int bind(int port) = 0;
    // Serves until stop(); call it on a thread of its own. It returns once
    // every connection has ended.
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
