/*
 * Talks to the server over a loopback socket and turns what comes back into a RawAnswer. A request
 * is plain text, built with `head` or by hand, and `send` passes its bytes on unchanged. `answer`
 * collects bytes until the server closes or the time is up, then has them split into status,
 * headers and body. `exchange` does all of this on one connection. Waiting goes through poll, so
 * no call outlasts its limit by much.
 */
#include "raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace frost::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Never below 0, because poll takes a negative timeout to mean waiting without end.
int millisecondsLeft(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Text without a complete head gives the default answer with status 0, so a cut-off reply never
// looks like a real status.
RawAnswer parsed(const std::string& text) {
    RawAnswer a;
    const auto end = text.find("\r\n\r\n");
    if (end == std::string::npos || text.compare(0, 9, "HTTP/1.1 ") != 0) return a;
    a.status = std::stoi(text.substr(9, 3));
    std::size_t line = text.find("\r\n") + 2;
    // The line break of the last field is the one found at `end`, so after that field `line` is
    // end + 2 and the loop stops.
    while (line < end) {
        const std::size_t next = text.find("\r\n", line);
        const std::string field = text.substr(line, next - line);
        const auto colon = field.find(':');
        std::string name = field.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        a.headers[name] = field.substr(std::min(field.size(), colon + 2));
        line = next + 2;
    }
    a.body = text.substr(end + 4);
    // One answer per connection, written in one piece or in chunks.
    if (a.headers["transfer-encoding"] == "chunked") {
        std::string body;
        for (std::size_t at = 0; at < a.body.size();) {
            // stoul stops at the first character that is no hexadecimal digit, so "1a" before the
            // line break reads as 26 bytes.
            const std::size_t size = std::stoul(a.body.substr(at), nullptr, 16);
            if (size == 0) break;
            const std::size_t data = a.body.find("\r\n", at) + 2;
            body += a.body.substr(data, size);
            // Steps over the data and the line break that closes the chunk.
            at = data + size + 2;
        }
        a.body = body;
    }
    return a;
}

}  // namespace

std::string RawAnswer::reason() const {
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object, so the reason is empty.
    const auto j = nlohmann::json::parse(body, nullptr, false);
    return j.is_object() && j.contains("error") && j["error"].is_string() ? j["error"].get<std::string>() : "";
}

RawClient::RawClient(int port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ < 0 || ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
}

RawClient::~RawClient() { ::close(socket_); }

bool RawClient::send(std::string_view bytes, std::chrono::milliseconds wait) {
    // One deadline covers all the pieces, so a server that takes a few bytes at a time cannot
    // stretch the wait.
    const Clock::time_point until = Clock::now() + wait;
    while (!bytes.empty()) {
        pollfd p{socket_, POLLOUT, 0};
        if (::poll(&p, 1, millisecondsLeft(until)) <= 0 || (p.revents & (POLLERR | POLLHUP))) return false;
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
        // and end the test process.
        const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawClient::answered(std::chrono::milliseconds wait) {
    pollfd p{socket_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
}

std::string RawClient::received(std::chrono::milliseconds wait) {
    std::string text;
    char buffer[65536];
    while (answered(wait)) {
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Only the first piece is waited for; after it the loop takes what is already there.
        wait = std::chrono::milliseconds(0);
    }
    return text;
}

RawAnswer RawClient::answer(std::chrono::milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    std::string text;
    char buffer[65536];
    for (;;) {
        pollfd p{socket_, POLLIN, 0};
        if (::poll(&p, 1, millisecondsLeft(until)) <= 0) break;
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return parsed(text);
}

// Every field must bring its own line break, since the one added here forms the blank line that
// ends the head.
std::string head(std::string_view method, std::string_view target, std::string_view fields) {
    return std::string(method) + " " + std::string(target) + " HTTP/1.1\r\n" + std::string(fields) + "\r\n";
}

RawAnswer exchange(int port, std::string_view request, std::chrono::milliseconds wait) {
    RawClient client(port);
    // The result is ignored on purpose: a server may refuse and close before it has taken
    // everything, and its answer still counts.
    client.send(request, wait);
    return client.answer(wait);
}

}  // namespace frost::testing
