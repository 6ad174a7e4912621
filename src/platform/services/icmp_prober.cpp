/*
 * Answers queued pings one at a time on a worker thread, each with a hand-built echo request and a
 * wait for its reply. ping adds to the queue and wakes work, which takes the oldest request, runs
 * probe and calls the answer on that same thread. The mutex guards the queue and the stop flag;
 * the sequence number and the reported flag belong to the worker alone.
 */
#include "platform/services/icmp_prober.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace frost {
namespace {

// The Internet checksum: big-endian 16-bit words are summed, carries folded back in and the result
// inverted. An odd last byte counts as the high half of a word. An echo request with id 1,
// sequence 1 and a zero payload sums to 0x0800 + 1 + 1 = 0x0802 and gives 0xf7fd.
std::uint16_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// A socket closed whatever way the probe ends.
struct Socket {
    int fd = -1;
    bool raw = false;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// The worker starts at once and uses the other members, so worker_ must stay the last one
// declared.
IcmpProber::IcmpProber(int timeoutMs) : timeoutMs_(timeoutMs), worker_([this] { work(); }) {}

// A probe in flight still calls its answer before the join returns, so whatever that answer uses
// must outlive the prober; dropped requests get no answer.
IcmpProber::~IcmpProber() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void IcmpProber::ping(std::string address, Answer answer) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back({std::move(address), std::move(answer)});
    }
    wake_.notify_all();
}

void IcmpProber::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            request = std::move(waiting_.front());
            waiting_.pop_front();
        }
        std::string problem;
        // Runs outside the lock, since probe takes the same mutex to look at stopping_ and would
        // deadlock.
        const int ms = probe(request.address, problem);
        if (!problem.empty()) {
            if (reported_) problem.clear();
            reported_ = true;
        }
        request.answer(ms, problem);
    }
}

int IcmpProber::probe(const std::string& address, std::string& problem) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        problem = "the probe address " + address + " is not an IPv4 address";
        return -1;
    }
    Socket s;
    s.fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (s.fd < 0) {
        const int datagramError = errno;
        s.fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        s.raw = true;
        if (s.fd < 0) {
            problem = std::string("no ICMP socket can be opened (datagram: ") + std::strerror(datagramError) +
                      "; raw: " + std::strerror(errno) + "): connection probes count as failed";
            return -1;
        }
    }
    std::array<std::uint8_t, 16> packet{};
    packet[0] = ICMP_ECHO;
    const std::uint16_t id = static_cast<std::uint16_t>(::getpid());
    // Tells this probe's reply from a late one to an earlier probe; wraps from 65535 to 0.
    const std::uint16_t seq = ++sequence_;
    packet[4] = static_cast<std::uint8_t>(id >> 8);
    packet[5] = static_cast<std::uint8_t>(id);
    packet[6] = static_cast<std::uint8_t>(seq >> 8);
    packet[7] = static_cast<std::uint8_t>(seq);
    // Taken while the checksum bytes are still zero, as the sum requires.
    const std::uint16_t sum = checksum(packet.data(), packet.size());
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    const auto start = std::chrono::steady_clock::now();
    if (::sendto(s.fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return -1;
    const auto deadline = start + std::chrono::milliseconds(timeoutMs_);
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return -1;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return -1;
        // Short waits, so that the world's end is not held up by a probe.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd p{s.fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, 100))) <= 0) continue;
        std::array<std::uint8_t, 1500> reply{};
        const ssize_t n = ::recv(s.fd, reply.data(), reply.size(), 0);
        if (n <= 0) continue;
        std::size_t at = 0;
        // On Linux a datagram socket delivers no IP header and the kernel sets the id itself, so
        // the id is compared only on a raw one.
        if (s.raw) {
            // The low four bits count 32-bit words: 0x45 gives 5, so 20 bytes.
            at = static_cast<std::size_t>(reply[0] & 0x0f) * 4;  // past the IP header
            if (static_cast<std::size_t>(n) < at + 8) continue;
            // A raw socket sees every ICMP message: only our echo's reply counts.
            if ((reply[at + 4] << 8 | reply[at + 5]) != id) continue;
        }
        if (static_cast<std::size_t>(n) < at + 8 || reply[at] != ICMP_ECHOREPLY) continue;
        if ((reply[at + 6] << 8 | reply[at + 7]) != seq) continue;
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace frost
