#pragma once
// The browser view's connections, beneath cpp-httplib. Debian's library
// (0.11) reads a request into memory before any limit of its own applies
// to it: a chunked or unframed body whole, a line or header field as long
// as it is sent, and a slow client holds one of a fixed pool of threads for
// as long as it trickles. So the server hands it a stream of its own over
// each connection, which counts what arrives and stops it at the limits,
// and serves each connection on a thread of its own, counted by the
// client's address.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace frost::http {

// What cut a request short.
enum class Cut { None, HeadTooLarge, BodyTooLarge, TooSlow };

struct StreamLimits {
    std::size_t maxHeadBytes;
    std::chrono::seconds socketTimeout;  // one wait for the other side
    std::chrono::seconds requestTime;    // the request's head and body, all told
};

// One connection as cpp-httplib reads and writes it. Reads stop at the
// head's limit until bodyFollows() allows the body its bytes, and at the
// request's time; a read stopped so ends the request as the client's end
// of input would, and cut() says why, so that the answer can tell it.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(socket_t socket, const StreamLimits& limits);

    // The head has been read: the body may bring at most `bytes` more, its framing included.
    void bodyFollows(std::size_t bytes);
    // The answer is a stream that may last: a client that hung up is
    // noticed before the next write rather than after it.
    void streaming() { streaming_ = true; }
    Cut cut() const { return cut_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    bool fill();

    socket_t socket_;
    StreamLimits limits_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t received_ = 0;
    std::size_t allowed_;
    bool bodyStarted_ = false;
    bool streaming_ = false;
    Cut cut_ = Cut::None;
    char buffer_[4096];
    std::size_t next_ = 0, end_ = 0;
};

// The address of the socket's other end ("127.0.0.1"); empty when the system does not say.
std::string peerAddress(socket_t socket);

// A connection while it is served.
struct Connection {
    socket_t socket = -1;
    std::string address;
    std::chrono::steady_clock::time_point opened;
    // Its request has not all arrived yet.
    std::atomic<bool> reading{true};
    // It was too slow to send its request, and gave way to another.
    std::atomic<bool> evicted{false};
    // Its address had as many open as it may: it is answered 503.
    bool overLimit = false;
    bool counted = false;  // in its address's count
};

// The open connections: each served on a thread of its own, counted by
// its client's address (streams aside: their route counts them), and all
// of them together. When an address has no room left, the connection of
// it that has been sending its request the longest, if for more than a
// second, gives way to the newcomer: clients that trickle their requests
// cannot keep the page's own from being read.
class Connections {
public:
    using Serve = std::function<void(Connection&)>;

    Connections(int perAddress, int total, Serve serve)
        : perAddress_(perAddress), total_(total), serve_(std::move(serve)) {}
    ~Connections() { closeAll(); }
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // On the accepting thread: a thread of its own serves the connection,
    // then closes it so that the client reads its answer; past the total it
    // is closed at once.
    void open(socket_t socket);
    // The connection's answer is a stream: its address's count lets it go.
    void streamed(Connection& connection);
    // Every open connection is ended and waited for.
    void closeAll();

private:
    void served(Connection& connection);
    // With mutex_ held:
    void uncount(Connection& connection);
    void evictSlowest(const std::string& address, std::chrono::steady_clock::time_point now);
    void reap();

    const int perAddress_;
    const int total_;
    const Serve serve_;
    std::mutex mutex_;
    std::map<std::string, int> byAddress_;
    std::list<Connection*> open_;
    std::list<std::thread> threads_;
    std::vector<std::thread::id> finished_;
};

}  // namespace frost::http
