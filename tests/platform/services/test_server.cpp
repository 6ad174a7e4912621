/*
 * Implements the test server on plain sockets: one thread accepts, and each connection gets a
 * thread that reads one request, answers it and closes. Replies are looked up under a mutex, so a
 * test can set them while the server runs. A pipe wakes the threads blocked in poll: the
 * destructor writes one byte that is never read, so the pipe stays readable for all of them.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace frost::testing {
namespace {

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a connection closed by the client into an error instead of a signal that would end the
// test program; the rest is then dropped.
void sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

TestServer::TestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below writes it back into the address.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe(wake_) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last, when the listener, the pipe and the port are ready for the thread.
    acceptor_ = std::thread([this] { serve(); });
}

TestServer::~TestServer() {
    // The flag is set before the wake-up, so a woken thread finds it set. The acceptor is joined
    // first because it adds to clients_, and the descriptors are closed once no thread uses them.
    stopping_ = true;
    [[maybe_unused]] const ssize_t n = ::write(wake_[1], "x", 1);
    acceptor_.join();
    for (auto& t : clients_) t.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void TestServer::answer(const std::string& path, Reply reply) {
    const std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void TestServer::serve() {
    while (!stopping_) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) clients_.emplace_back([this, client] { handle(client); });
    }
}

void TestServer::handle(int client) {
    std::string request;
    char buffer[2048];
    // Reads up to the blank line that ends the headers. It gives up after 5 seconds of silence,
    // when the client closes or when the server stops.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, 5000) <= 0 || (fds[1].revents & POLLIN)) break;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // Counted before the reply, so a test that sees the count rise knows a stalled request has
    // reached the server.
    ++requests_;
    // For "GET /file HTTP/1.1" the start is 4 and the next space is at 9, which gives the 5
    // characters "/file".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply = Reply::of(404, "Not Found");
    {
        const std::lock_guard lock(mutex_);
        if (const auto it = replies_.find(path); it != replies_.end()) reply = it->second;
    }
    // A delay or a stall ends early when the server stops.
    pollfd wake{wake_[0], POLLIN, 0};
    if (reply.stall) {
        ::poll(&wake, 1, -1);
    } else if (reply.delay.count() > 0) {
        ::poll(&wake, 1, static_cast<int>(reply.delay.count()));
    }
    if (!stopping_) {
        // Content-Length states the whole body even when half is sent: 600 announced, 300 sent,
        // and the close leaves the client short.
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\nContent-Length: " +
                           std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
        if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
        sendAll(client, head + "\r\n" + (reply.truncate ? reply.body.substr(0, reply.body.size() / 2) : reply.body));
    }
    ::close(client);
}

}  // namespace frost::testing
