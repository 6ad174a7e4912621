/*
 * Runs the game server as a child process, learns its port from the first line it prints, and
 * builds the raw HTTP requests that tests send to it. A Page reads its event stream on the
 * constructing thread until the hello event brings the token, then leaves the stream to a reader
 * thread. From then on the two threads share latest_, under mutex_, and the atomic ending_.
 * Commands travel over connections of their own and carry that token. A Page keeps a reference to
 * its ServedGame, so the game must outlive it.
 */
#include "served_game.h"

#include <signal.h>

#include <fstream>
#include <regex>
#include <stdexcept>

namespace frost::testing {
namespace {

std::vector<std::string> serveCommand(const std::vector<std::string>& options) {
    std::vector<std::string> argv{FROSTLINE_PROGRAM, "serve", "--port", "0", "--inspect"};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

std::filesystem::path errorsFile() {
    return std::filesystem::temp_directory_path() / ("frostline-serve-security-" + std::to_string(::getpid()) + ".err");
}

}  // namespace

ServedGame::ServedGame(const std::vector<std::string>& options) : process_(serveCommand(options), errorsFile()) {
    const auto line = process_.readLine(std::chrono::seconds(60));
    std::smatch m;
    if (!line || !std::regex_search(*line, m, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/")))
        throw std::runtime_error("frostline serve did not say where it listens: " + line.value_or("(nothing)") + "\n" +
                                 process_.errors());
    port_ = std::stoi(m[1]);
}

ServedGame::~ServedGame() = default;

std::string ServedGame::host() const { return "Host: 127.0.0.1:" + std::to_string(port_) + "\r\n"; }

long ServedGame::peakKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid()) + "/status");
    // "VmHWM:" is six characters, and stol skips the blanks after it and stops at the unit:
    // "VmHWM:   51200 kB" gives 51200. Once the process is gone there is no such line and the call
    // throws.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    throw std::runtime_error("the system does not say how much memory frostline serve held");
}

int ServedGame::terminate() {
    ::kill(pid(), SIGTERM);
    return process_.wait();
}

std::string commandRequest(const ServedGame& game, const std::string& body, const std::string& fields) {
    // `fields` is spliced in as it stands, so each field in it must end in "\r\n".
    return head("POST", "/api/command",
                game.host() + "Content-Type: application/json\r\n" + fields +
                    "Content-Length: " + std::to_string(body.size()) + "\r\n") +
           body;
}

Page::Page(const ServedGame& game) : game_(game), stream_(game.port()) {
    stream_.send(head("GET", "/api/stream", game.host()));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (token_.empty() && std::chrono::steady_clock::now() < until)
        for (const std::string& event : events())
            if (event.starts_with("event: hello\ndata: ")) token_ = nlohmann::json::parse(event.substr(19))["token"];
    // Thrown before reader_ starts: a constructor that throws runs no destructor, so nothing would
    // join the thread.
    if (token_.empty()) throw std::runtime_error("the page's stream did not say hello: " + raw_.substr(0, 300));
    reader_ = std::thread([this] {
        while (!ending_)
            for (const std::string& event : events())
                if (event.starts_with("event: state\ndata: ")) {
                    std::lock_guard lock(mutex_);
                    latest_ = nlohmann::json::parse(event.substr(19));
                }
    });
}

// The answer's head, then its chunks, each an event as the server writes
// them ("event: NAME\ndata: JSON\n\n") or a comment while nothing changes.
std::vector<std::string> Page::events() {
    raw_ += stream_.received(std::chrono::milliseconds(50));
    if (!headRead_) {
        const auto end = raw_.find("\r\n\r\n");
        if (end == std::string::npos) return {};
        raw_.erase(0, end + 4);
        headRead_ = true;
    }
    std::vector<std::string> out;
    for (;;) {
        const auto line = raw_.find("\r\n");
        if (line == std::string::npos) break;
        // Sizes are hexadecimal: "1a" announces 26 bytes, so with both line ends the chunk is
        // whole at 32 bytes. A shorter rest stays in raw_ for the next call.
        const std::size_t size = std::stoul(raw_.substr(0, line), nullptr, 16);
        if (raw_.size() < line + 2 + size + 2) break;
        std::string chunk = raw_.substr(line + 2, size);
        raw_.erase(0, line + 2 + size + 2);
        if (chunk.ends_with("\n\n")) out.push_back(chunk.substr(0, chunk.size() - 2));
    }
    return out;
}

Page::~Page() {
    // Set before the join, as the reader looks at it between reads; the thread must have ended
    // before the members it uses are destroyed.
    ending_ = true;
    reader_.join();
}

nlohmann::json Page::stateWhere(const std::function<bool(const nlohmann::json&)>& holds,
                                std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        {
            std::lock_guard lock(mutex_);
            // `holds` runs under the lock, so it must not call stateWhere on the same page. A
            // snapshot replaced between two looks is not seen.
            if (!latest_.is_null() && holds(latest_)) return latest_;
        }
        if (std::chrono::steady_clock::now() >= until) return nullptr;
    }
}

RawAnswer Page::command(nlohmann::json command, std::chrono::milliseconds wait) const {
    command["token"] = token_;
    return exchange(game_.port(), commandRequest(game_, command.dump()), wait);
}

}  // namespace frost::testing
