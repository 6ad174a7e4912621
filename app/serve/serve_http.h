#pragma once
// The HTTP side of `frostline serve`, on 127.0.0.1 only:
//   GET  /              the page and its files (the page's folder)
//   GET  /api/stream    Server-Sent Events: "hello" with the page's id and
//                       token, then "state" with each snapshot it is shown,
//                       and "log" with the game's log lines as they come
//   GET  /api/state     the latest snapshot
//   GET  /api/dump?id=N an object's dump
//   GET  /api/inspect?id=N (or ?target=@Name) the inspector's view of an object
//   GET  /api/complete?line=TEXT  the completion of a scenario line's last word
//   GET  /api/recording the session's recording so far, ended at this frame
//   POST /api/command   a command (serve_request.h); its answer as JSON
// Every refusal is a 4xx (or 503) with {"error": "why"}. The server itself
// is the HTTP module's (platform/services/local_http_server.h); every
// request's head passes the gate (serve_gate.h) before anything else.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/local_http_server.h"
#include "serve/serve_hub.h"

namespace frost::app::serve {

class HttpFront {
public:
    // Throws std::runtime_error when the HTTP module cannot be loaded or the
    // page's folder cannot be served.
    HttpFront(Hub& hub, const std::filesystem::path& pageFolder);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds 127.0.0.1:port (0: a free port); returns the port. Throws
    // std::runtime_error when the port cannot be had. Call it before run().
    int bind(int port);
    // Serves until stop(); call it on a thread of its own.
    void run() { server_->run(); }
    void stop() { server_->stop(); }

private:
    void routes();
    void get(const std::string& path, LocalHttpServer::Route route);
    void post(const std::string& path, LocalHttpServer::Route route);
    void stream(const std::string& path, const std::string& contentType, LocalHttpServer::StreamRoute route);

    Hub& hub_;
    std::unique_ptr<LocalHttpServer> server_;
    int port_ = -1;  // the gate's: the port a request must name
};

}  // namespace frost::app::serve
