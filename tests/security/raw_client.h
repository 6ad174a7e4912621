#pragma once
// A client of `frostline serve` that writes its requests byte by byte, as an
// attacker would: any head, any framing, any pace. The server answers each
// connection once and closes it, so an answer is what arrives before the end.

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace frost::testing {

struct RawAnswer {
    int status = 0;                              // 0: no answer came
    std::map<std::string, std::string> headers;  // by their names in lower case
    std::string body;

    // The "error" of a JSON refusal; empty when there is none.
    std::string reason() const;
    nlohmann::json json() const { return nlohmann::json::parse(body); }
};

class RawClient {
public:
    // Connects to 127.0.0.1:port.
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends all of `bytes`, waiting up to `wait` for room; false when the
    // server no longer takes them.
    bool send(std::string_view bytes, std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Whether the server has said something (or hung up) within `wait`.
    bool answered(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // The answer, read until the server hangs up or `wait` has gone.
    RawAnswer answer(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // What has arrived so far, without waiting, for a stream read as it comes.
    std::string received(std::chrono::milliseconds wait);
    int socket() const { return socket_; }

private:
    int socket_ = -1;
};

// The head of a request: "METHOD TARGET HTTP/1.1", the fields, the blank line.
std::string head(std::string_view method, std::string_view target, std::string_view fields);

// A request and its answer, each over a connection of its own.
RawAnswer exchange(int port, std::string_view request, std::chrono::milliseconds wait = std::chrono::seconds(5));

}  // namespace frost::testing
