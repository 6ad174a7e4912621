// `frostline serve` under load for a while, and whether its memory stays
// put: eight pages on this machine each hold a stream open (dropping it and
// opening a new one every 30 s, in turns, so that the first minute has
// seen all that the rest will) and send a command every 50 ms (the
// driver's seat, the axes and the aim, fire, the pace, a scenario line, the
// state and a dump), while the server's resident memory is read every
// second. Its figure is that memory at the end against that after the
// first minute, each the median of ten readings (the ten seconds to the
// minute, and the last ten: one reading swings by a few hundred KiB with
// the requests under way): within 10%, or the program exits 1.
//
//   serve_soak [SECONDS] [-- SERVE OPTIONS]   (600 s; `--scene GamePlay --inspect` by default)

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kPages = 8;
constexpr auto kCommandEvery = std::chrono::milliseconds(50);
constexpr auto kReopenEvery = std::chrono::seconds(30);

// The serve process, its port read from the address it prints.
struct Server {
    pid_t pid = 0;
    int port = 0;
};

Server startServe(const std::vector<std::string>& options) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
    std::vector<std::string> words{FROSTLINE_PROGRAM, "serve", "--port", "0"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addclose(&files, out[0]);
    Server server;
    const int failed = posix_spawn(&server.pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(out[1]);
    if (failed != 0) throw std::runtime_error(std::string("cannot start ") + FROSTLINE_PROGRAM);
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    const auto colon = line.rfind(':');
    if (line.find("http://127.0.0.1:") == std::string::npos || colon == std::string::npos)
        throw std::runtime_error("serve printed no address: " + line);
    server.port = std::atoi(line.c_str() + colon + 1);
    // The rest of its output is not read: keep the pipe drained.
    std::thread([fd = out[0]] {
        char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }).detach();
    return server;
}

// The memory the process made that is resident (its heaps, stacks and
// their like), in KiB: not the pages of the program's files, which a busy
// machine drops and reads again as it pleases.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::atol(line.c_str() + 8);
    return -1;
}

struct Tally {
    std::mutex mutex;
    std::map<int, long> answers;  // by HTTP status; 0: no answer
    std::map<int, long> streams;  // the same, of the streams as they ended; below 0, the client's error
    long snapshots = 0, streamsOpened = 0;
    void answered(const httplib::Result& result) {
        std::lock_guard lock(mutex);
        ++answers[result ? result->status : 0];
    }
};

// One page: a stream held open, and commands sent with its token.
class Page {
public:
    Page(int port, int number, Tally& tally, const std::atomic<bool>& stop)
        : port_(port), number_(number), tally_(tally), stop_(stop) {}

    void run() {
        std::thread stream([this] { holdStreams(); });
        sendCommands();
        stream.join();
    }

private:
    void holdStreams() {
        // The pages drop their streams in turns, a few seconds apart.
        auto reopenAt = Clock::now() + std::chrono::seconds(number_ * 3) + kReopenEvery;
        while (!stop_) {
            httplib::Client client("127.0.0.1", port_);
            client.set_read_timeout(10, 0);
            std::string received;
            {
                std::lock_guard lock(tally_.mutex);
                ++tally_.streamsOpened;
            }
            const httplib::Result result = client.Get("/api/stream", [&](const char* data, std::size_t length) {
                received.append(data, length);
                for (std::size_t end; (end = received.find("\n\n")) != std::string::npos; received.erase(0, end + 2)) {
                    const std::string event = received.substr(0, end);
                    if (event.rfind("event: hello\ndata: ", 0) == 0) {
                        std::lock_guard lock(mutex_);
                        token_ = json::parse(event.substr(19))["token"];
                    } else if (event.rfind("event: state", 0) == 0) {
                        std::lock_guard lock(tally_.mutex);
                        ++tally_.snapshots;
                    }
                }
                return !stop_ && Clock::now() < reopenAt;
            });
            {
                std::lock_guard lock(tally_.mutex);
                ++tally_.streams[result ? result->status : -static_cast<int>(result.error())];
            }
            // A page let go is closed by the server a moment later: until
            // then a new one may find all eight places taken (503).
            if (!result || result->status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            reopenAt = Clock::now() + kReopenEvery;
        }
    }

    std::string token() {
        std::lock_guard lock(mutex_);
        return token_;
    }

    void sendCommands() {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(10, 0);
        for (long i = 0; !stop_; ++i) {
            std::this_thread::sleep_for(kCommandEvery);
            const std::string token = this->token();
            if (token.empty()) continue;
            const double angle = 0.05 * static_cast<double>(i + 40 * number_);
            json command{{"token", token}};
            switch (i % 10) {
                case 0: command["op"] = "drive"; break;
                case 1:
                case 2:
                case 3:
                    command["op"] = "input";
                    command["axes"] = {{"Horizontal", std::cos(angle)}, {"Vertical", std::sin(angle)}};
                    command["aim"] = {10 * std::cos(angle), 10 * std::sin(angle)};
                    break;
                case 4:
                    command["op"] = "input";
                    command["buttons"] = {{"Fire", true}};
                    break;
                case 5:
                    command["op"] = "time";
                    command["speed"] = i % 20 == 5 ? 4 : 1;
                    break;
                case 6:
                    command["op"] = "scenario";
                    command["line"] = "dump Player";
                    break;
                case 7: tally_.answered(client.Get("/api/state")); continue;
                case 8: tally_.answered(client.Get("/api/dump?id=" + std::to_string(1 + i % 200))); continue;
                default:
                    command["op"] = "input";
                    command["buttons"] = {{"PickUp", true}, {"Melee", i % 20 == 9}};
                    break;
            }
            tally_.answered(client.Post("/api/command", command.dump(), "application/json"));
        }
    }

    const int port_, number_;
    Tally& tally_;
    const std::atomic<bool>& stop_;
    std::mutex mutex_;
    std::string token_;
};

}  // namespace

int main(int argc, char** argv) {
    int seconds = 600;
    std::vector<std::string> options{"--scene", "GamePlay", "--inspect"};
    int at = 1;
    if (at < argc && std::string(argv[at]) != "--") seconds = std::atoi(argv[at++]);
    if (at < argc && std::string(argv[at]) == "--") options.assign(argv + at + 1, argv + argc);
    if (seconds < 61) {
        std::fprintf(stderr, "serve_soak: run it for more than a minute (seconds: %d)\n", seconds);
        return 2;
    }
    const Server server = startServe(options);
    Tally tally;
    std::atomic<bool> stop{false};
    std::vector<std::thread> pages;
    for (int n = 0; n < kPages; ++n) pages.emplace_back([&, n] { Page(server.port, n, tally, stop).run(); });
    const auto start = Clock::now();
    std::vector<long> readings;  // one a second
    for (int second = 1; second <= seconds; ++second) {
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        readings.push_back(residentKiB(server.pid));
        if (readings.back() < 0) {
            std::fprintf(stderr, "serve_soak: the server ended after %d s\n", second);
            return 1;
        }
        if (second % 30 == 0)
            std::printf("serve_soak t=%ds rss_kib=%ld\n", second, readings.back()), std::fflush(stdout);
    }
    const auto medianOf = [&](std::size_t from) {
        std::vector<long> ten(readings.begin() + static_cast<std::ptrdiff_t>(from),
                              readings.begin() + static_cast<std::ptrdiff_t>(from + 10));
        std::nth_element(ten.begin(), ten.begin() + 4, ten.end());
        return ten[4];
    };
    const long afterFirstMinute = medianOf(50), atEnd = medianOf(readings.size() - 10);
    const long most = *std::max_element(readings.begin(), readings.end());
    stop = true;
    for (std::thread& page : pages) page.join();
    ::kill(server.pid, SIGTERM);
    int status = 0;
    ::waitpid(server.pid, &status, 0);
    const double ratio = static_cast<double>(atEnd) / static_cast<double>(afterFirstMinute);
    std::printf(
        "serve_soak seconds=%d pages=%d rss_kib_after_first_minute=%ld rss_kib_at_end=%ld rss_kib_most=%ld "
        "end_to_first_minute=%.3f (one reading each: %ld, %ld) streams_opened=%ld snapshots=%ld answers:",
        seconds, kPages, afterFirstMinute, atEnd, most, ratio, readings[59], readings.back(), tally.streamsOpened,
        tally.snapshots);
    for (const auto& [code, count] : tally.answers) std::printf(" %d=%ld", code, count);
    std::printf(" streams:");
    for (const auto& [code, count] : tally.streams) std::printf(" %d=%ld", code, count);
    std::printf("\n");
    return ratio <= 1.10 ? 0 : 1;
}
