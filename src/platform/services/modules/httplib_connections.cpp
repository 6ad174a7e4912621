#include "platform/services/modules/httplib_connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace frost::http {
namespace {

using Clock = std::chrono::steady_clock;

// Waits up to `wait` for `events` on the socket; the events that came
// (none when the time ran out), through the signals the program catches.
short awaitSocket(socket_t socket, short events, Clock::duration wait) {
    const Clock::time_point until = Clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        pollfd p{socket, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (n > 0) return p.revents;
        if (n == 0 || errno != EINTR) return 0;
    }
}

// How long a closing connection waits for its client to read the answer
// and hang up.
constexpr auto kLinger = std::chrono::seconds(1);
// A request that takes longer than this to arrive is slow: loopback
// carries the page's in well under a millisecond.
constexpr auto kSlowRequest = std::chrono::seconds(1);

// The answer is sent, and the connection ends on our side; what the client
// still sends (a body that was refused unread) is read and thrown away
// until it hangs up, for a moment at most. Closed at once, the socket
// would answer that body with a reset, and the client could lose the
// answer it had not read yet.
void lingerAfterAnswer(socket_t socket) {
    ::shutdown(socket, SHUT_WR);
    const Clock::time_point until = Clock::now() + kLinger;
    char sink[4096];
    while (Clock::now() < until) {
        if (!(awaitSocket(socket, POLLIN, until - Clock::now()) & (POLLIN | POLLHUP | POLLERR))) break;
        if (::recv(socket, sink, sizeof sink, 0) <= 0) break;
    }
}

std::string addressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

template <class Name>
void endOf(socket_t socket, Name name, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (name(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    ip = addressOf(address);
    port = portOf(address);
}

}  // namespace

RequestStream::RequestStream(socket_t socket, const StreamLimits& limits)
    : socket_(socket), limits_(limits), deadline_(Clock::now() + limits.requestTime), allowed_(limits.maxHeadBytes) {}

void RequestStream::bodyFollows(std::size_t bytes) {
    bodyStarted_ = true;
    allowed_ = received_ + bytes;
}

bool RequestStream::fill() {
    if (cut_ != Cut::None) return false;
    if (received_ >= allowed_) {
        cut_ = bodyStarted_ ? Cut::BodyTooLarge : Cut::HeadTooLarge;
        return false;
    }
    const Clock::duration left = deadline_ - Clock::now();
    if (left <= Clock::duration::zero() ||
        !(awaitSocket(socket_, POLLIN, std::min<Clock::duration>(left, limits_.socketTimeout)) &
          (POLLIN | POLLHUP | POLLERR))) {
        cut_ = Cut::TooSlow;
        return false;
    }
    const ssize_t n = ::recv(socket_, buffer_, std::min(sizeof buffer_, allowed_ - received_), 0);
    if (n <= 0) return false;
    received_ += static_cast<std::size_t>(n);
    next_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
}

bool RequestStream::is_readable() const {
    return next_ < end_ || (cut_ == Cut::None && received_ < allowed_ && awaitSocket(socket_, POLLIN, {}) != 0);
}

ssize_t RequestStream::read(char* ptr, size_t size) {
    if (next_ == end_ && !fill()) return 0;
    const std::size_t n = std::min(size, end_ - next_);
    std::memcpy(ptr, buffer_ + next_, n);
    next_ += n;
    return static_cast<ssize_t>(n);
}

bool RequestStream::is_writable() const {
    const short hungUp = POLLERR | POLLHUP | (streaming_ ? POLLRDHUP : 0);
    const short events =
        awaitSocket(socket_, static_cast<short>(POLLOUT | (streaming_ ? POLLRDHUP : 0)), limits_.socketTimeout);
    return (events & POLLOUT) && !(events & hungUp);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    ssize_t n;
    do {
        n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    endOf(socket_, ::getpeername, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const { endOf(socket_, ::getsockname, ip, port); }

std::string peerAddress(socket_t socket) {
    std::string ip;
    int port = -1;
    endOf(socket, ::getpeername, ip, port);
    return ip;
}

void Connections::open(socket_t socket) {
    // An answer goes in one segment after its head, not after the client's
    // delayed acknowledgement of the head.
    const int yes = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    connection->address = peerAddress(socket);
    connection->opened = Clock::now();
    std::lock_guard lock(mutex_);
    reap();
    if (open_.size() >= static_cast<std::size_t>(total_)) {
        ::close(socket);
        return;
    }
    if (byAddress_[connection->address] >= perAddress_) evictSlowest(connection->address, connection->opened);
    int& fromThere = byAddress_[connection->address];
    connection->overLimit = fromThere >= perAddress_;
    if (!connection->overLimit) {
        ++fromThere;
        connection->counted = true;
    }
    open_.push_back(connection.get());
    threads_.emplace_back([this, c = std::move(connection)] { served(*c); });
}

void Connections::served(Connection& connection) {
    serve_(connection);
    {
        std::lock_guard lock(mutex_);
        uncount(connection);
    }
    lingerAfterAnswer(connection.socket);
    {
        // Out of the open list first: closeAll() must never shut a number the system has given again.
        std::lock_guard lock(mutex_);
        open_.remove(&connection);
        finished_.push_back(std::this_thread::get_id());
    }
    ::close(connection.socket);
}

void Connections::streamed(Connection& connection) {
    std::lock_guard lock(mutex_);
    uncount(connection);
}

void Connections::uncount(Connection& connection) {
    if (!connection.counted) return;
    connection.counted = false;
    if (--byAddress_[connection.address] == 0) byAddress_.erase(connection.address);
}

void Connections::evictSlowest(const std::string& address, Clock::time_point now) {
    Connection* slowest = nullptr;
    for (Connection* c : open_)
        if (c->counted && c->reading && c->address == address && now - c->opened >= kSlowRequest &&
            (slowest == nullptr || c->opened < slowest->opened))
            slowest = c;
    if (slowest == nullptr) return;
    uncount(*slowest);
    slowest->evicted = true;
    // Its reads end; its answer, which says why, can still be written.
    ::shutdown(slowest->socket, SHUT_RD);
}

void Connections::reap() {
    for (const std::thread::id id : finished_) {
        const auto it =
            std::find_if(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == id; });
        if (it == threads_.end()) continue;
        it->join();
        threads_.erase(it);
    }
    finished_.clear();
}

void Connections::closeAll() {
    std::list<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        for (const Connection* c : open_) ::shutdown(c->socket, SHUT_RDWR);
        threads.swap(threads_);
        finished_.clear();
    }
    for (std::thread& t : threads) t.join();
}

}  // namespace frost::http
