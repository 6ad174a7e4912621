#pragma once
// A small HTTP server for the tests, on 127.0.0.1 at a port the system
// picks, started and stopped by the test. Each path answers as it is told:
// a status and a body, after a delay, with a stall (the connection stays
// open and silent until the server stops), a body cut short of its
// Content-Length, or a redirect.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace frost::testing {

struct Reply {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    bool stall = false;
    bool truncate = false;  // announces the whole body, sends half of it
    std::string location;   // a redirect's target

    static Reply of(int status, std::string body) {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static Reply after(std::chrono::milliseconds delay, std::string body) {
        Reply r = of(200, std::move(body));
        r.delay = delay;
        return r;
    }
    static Reply stalled() {
        Reply r;
        r.stall = true;
        return r;
    }
    static Reply truncated(std::string body) {
        Reply r = of(200, std::move(body));
        r.truncate = true;
        return r;
    }
    static Reply redirect(int status, std::string location) {
        Reply r = of(status, "");
        r.location = std::move(location);
        return r;
    }
};

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void answer(const std::string& path, Reply reply);
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    void serve();
    void handle(int client);

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::thread> clients_;
    std::thread acceptor_;
};

}  // namespace frost::testing
