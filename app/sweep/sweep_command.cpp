// Each run is a process of its own, forked from this one before it has made
// any world: the runs share nothing that could change (no statics, no
// caches, no store, no allocator; only the content parsed once here, which
// nothing writes), a run that crashes takes no other with it, and the sweep
// itself runs no thread, so forking is safe. A run pays a fork and its
// world's making, not the program's start (its libraries are loaded).

#include "sweep/sweep_command.h"

#include <charconv>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <ostream>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "platform/data/parsed_content.h"
#include "sweep/sweep_report.h"

namespace frost::app {
namespace {

void writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the sweep is gone: nobody reads this run
        done += static_cast<std::size_t>(n);
    }
}

struct Child {
    pid_t pid;
    std::uint64_t seed;
    std::string output;
};

// What a finished child left: its line, or why there is none.
SweepRun collect(Child& child) {
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        SweepRun run;
        run.seed = child.seed;
        run.error = std::string("the run was killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                    ::strsignal(WTERMSIG(status)) + ")";
        return run;
    }
    try {
        return fromJsonLine(child.output);
    } catch (const std::exception& e) {
        SweepRun run;
        run.seed = child.seed;
        run.error = std::string("the run left no result: ") + e.what();
        return run;
    }
}

// A run begun: its child, and the read end of the pipe that brings its line.
std::pair<int, Child> start(const SweepPlay& play, std::uint64_t seed) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(errno));
    }
    if (pid == 0) {
        ::close(fds[0]);
        writeAll(fds[1], toJsonLine(playSeed(play, seed)));
        ::_exit(0);  // the parent's buffers and exit handlers are the parent's
    }
    ::close(fds[1]);
    return {fds[0], Child{pid, seed, {}}};
}

// Runs every seed, `jobs` at a time, and returns their runs in the order they ended.
std::vector<SweepRun> sweep(const SweepPlay& play, const std::vector<std::uint64_t>& seeds, unsigned jobs) {
    std::vector<SweepRun> runs;
    std::map<int, Child> running;  // by the read end of its pipe
    std::size_t next = 0;
    std::vector<pollfd> polled;
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && running.size() < jobs) {
            running.insert(start(play, seeds[next++]));
        }
        polled.clear();
        for (const auto& [fd, child] : running) polled.push_back({fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot wait for the runs: ") + std::strerror(errno));
        }
        for (const pollfd& p : polled) {
            if (p.revents == 0) continue;
            Child& child = running.at(p.fd);
            char buffer[4096];
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                child.output.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            ::close(p.fd);
            runs.push_back(collect(child));
            running.erase(p.fd);
        }
    }
    return runs;
}

std::vector<SweepRun> readRuns(const std::vector<std::string>& files) {
    std::vector<SweepRun> runs;
    std::set<std::uint64_t> seen;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error(file + ": cannot be read");
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.empty() || line.starts_with("{\"summary\"")) continue;  // a sweep's own summary is made anew
            try {
                SweepRun run = fromJsonLine(line);
                if (!seen.insert(run.seed).second)
                    throw std::runtime_error("seed " + std::to_string(run.seed) + " was already read: split the seeds, do not overlap them");
                runs.push_back(std::move(run));
            } catch (const std::exception& e) {
                throw std::runtime_error(file + ":" + std::to_string(number) + ": " + e.what());
            }
        }
    }
    return runs;
}

std::string described(const SweepOptions& options) {
    if (!options.merge.empty()) return "the runs of " + std::to_string(options.merge.size()) + " files";
    if (options.play.scenario) return options.play.scenario->string();
    if (options.play.freePlay) return "free play";
    return options.play.dieAtLevel > 0 ? "the story, falling at level " + std::to_string(options.play.dieAtLevel)
                                       : "the story";
}

// The ends of "A..B" (or of "A"), or why the text is not a range of seeds.
struct SeedRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::string fault;
};

SeedRange readSeedRange(const std::string& text) {
    const auto number = [](std::string_view part, std::uint64_t& into) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), into);
        return !part.empty() && error == std::errc() && end == part.data() + part.size();
    };
    SeedRange range;
    const std::string_view all(text);
    const std::size_t dots = all.find("..");
    if (!number(all.substr(0, dots), range.first) ||
        !number(dots == std::string_view::npos ? all : all.substr(dots + 2), range.last) || range.last < range.first)
        range.fault = "expected A..B with whole numbers A <= B, got \"" + text + "\"";
    else if (range.last - range.first >= 10'000'000)
        range.fault = "more than 10,000,000 runs; split the range across machines";
    return range;
}

}  // namespace

std::string seedRangeFault(const std::string& text) { return readSeedRange(text).fault; }

std::vector<std::uint64_t> parseSeedRange(const std::string& text) {
    const SeedRange range = readSeedRange(text);
    if (!range.fault.empty()) throw std::invalid_argument("--seeds: " + range.fault);
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t s = range.first;; ++s) {
        seeds.push_back(s);
        if (s == range.last) break;
    }
    return seeds;
}

int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<SweepRun> runs;
    try {
        if (options.merge.empty() == options.seeds.empty()) {
            err << "frostline sweep: give either --seeds A..B to play, or --merge FILES to report\n";
            return 2;
        }
        if (!options.merge.empty()) {
            runs = readRuns(options.merge);
        } else {
            const std::vector<std::uint64_t> seeds = parseSeedRange(options.seeds);
            const unsigned jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                                   : std::max(1u, std::thread::hardware_concurrency());
            out.flush();  // nothing buffered is written twice
            const auto start = std::chrono::steady_clock::now();
            // Parsed once here, shared by every run's library (the pages stay the parent's until written).
            SweepPlay play = options.play;
            play.session.parsedContent = ParsedContent::read(play.session.contentRoot);
            runs = sweep(play, seeds, jobs);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            char line[160];
            std::snprintf(line, sizeof line, "swept %zu runs in %.2f s on %u jobs: %.1f runs per second\n", runs.size(),
                          seconds, jobs, seconds > 0 ? static_cast<double>(runs.size()) / seconds : 0.0);
            err << line;
        }
    } catch (const std::exception& e) {
        err << "frostline sweep: " << e.what() << "\n";
        return 2;
    }
    const bool allCompleted =
        std::all_of(runs.begin(), runs.end(), [](const SweepRun& run) { return run.completed; });
    if (options.json) {
        writeSweepJson(std::move(runs), described(options), out);
    } else {
        writeSweepReport(std::move(runs), described(options), out);
    }
    return allCompleted ? 0 : 1;
}

}  // namespace frost::app
