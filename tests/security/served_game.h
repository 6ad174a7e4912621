#pragma once
// `frostline serve --port 0 --inspect` as a process of its own, for the
// tests that try it as an attacker would, and a page of it: its stream
// read on a thread, which keeps the page's token and the latest snapshot.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "raw_client.h"
#include "store/child_process.h"

namespace frost::testing {

class ServedGame {
public:
    explicit ServedGame(const std::vector<std::string>& options = {});
    ~ServedGame();

    int port() const { return port_; }
    pid_t pid() const { return process_.pid(); }
    // "Host: 127.0.0.1:PORT\r\n"
    std::string host() const;
    // The most memory the process has held at once (VmHWM), in kB.
    long peakKilobytes() const;
    // SIGTERM, then its exit code.
    int terminate();
    std::optional<std::string> outputLine(std::chrono::milliseconds wait) { return process_.readLine(wait); }

private:
    ChildProcess process_;
    int port_ = 0;
};

// A page: its stream open, read as it comes.
class Page {
public:
    explicit Page(const ServedGame& game);
    ~Page();

    const std::string& token() const { return token_; }
    // The latest snapshot the stream brought that `holds` (waiting up to `wait`); null when none did.
    nlohmann::json stateWhere(const std::function<bool(const nlohmann::json&)>& holds,
                              std::chrono::milliseconds wait = std::chrono::seconds(20));
    // A command of this page, over a connection of its own.
    RawAnswer command(nlohmann::json command, std::chrono::milliseconds wait = std::chrono::seconds(20)) const;

private:
    std::vector<std::string> events();

    const ServedGame& game_;
    RawClient stream_;
    std::string raw_;
    bool headRead_ = false;
    std::string token_;
    std::mutex mutex_;
    nlohmann::json latest_;
    std::atomic<bool> ending_{false};
    std::thread reader_;
};

// A command's request: JSON, as the page sends it.
std::string commandRequest(const ServedGame& game, const std::string& body, const std::string& fields = "");

}  // namespace frost::testing
