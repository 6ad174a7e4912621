#pragma once
// The live connection probe: an ICMP echo to an IPv4 address, on a thread of
// its own. It uses an unprivileged ICMP datagram socket, else a raw socket
// where the system permits one; when neither can be opened every probe fails
// (a negative time), and the reason is reported once.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace frost {

class IcmpProber {
public:
    // On the prober's thread: the reply time in milliseconds, or -1. The
    // first answer after a failure to open a socket carries its reason.
    using Answer = std::function<void(int milliseconds, const std::string& problem)>;

    explicit IcmpProber(int timeoutMs = 1000);
    ~IcmpProber();  // drops what waits, stops the probe in flight, joins
    IcmpProber(const IcmpProber&) = delete;
    IcmpProber& operator=(const IcmpProber&) = delete;

    void ping(std::string address, Answer answer);

private:
    struct Request {
        std::string address;
        Answer answer;
    };
    void work();
    int probe(const std::string& address, std::string& problem);

    int timeoutMs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_;
    bool stopping_ = false;
    bool reported_ = false;
    std::uint16_t sequence_ = 0;
    std::thread worker_;
};

}  // namespace frost
