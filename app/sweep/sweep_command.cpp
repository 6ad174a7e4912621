// Each run is a process of its own, forked from this one before it has made
// any world: the runs share nothing that could change (no statics, no
// caches, no store, no allocator; only the content parsed once here, which
// nothing writes), a run that crashes takes no other with it, and the sweep
// itself runs no thread, so forking is safe. A run pays a fork and its
// world's making, not the program's start (its libraries are loaded).
//
// A run never outlives its sweep, which holds the output they share: a
// signal that stops the sweep (SIGINT, SIGTERM, SIGHUP) is noted, and the
// sweep kills the runs under way, waits for them and reports those that
// finished; a sweep killed outright takes its runs with it (each asks the
// system to kill it when its parent ends).

#include "sweep/sweep_command.h"

#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <poll.h>
#include <optional>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "session/interrupt.h"
#include "platform/data/parsed_content.h"
#include "sweep/sweep_compare.h"
#include "sweep/sweep_files.h"
#include "sweep/sweep_page.h"
#include "sweep/sweep_progress.h"
#include "sweep/sweep_report.h"
#include "sweep/sweep_spread.h"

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

// A run's own process: it dies with the sweep, and a signal meant for the
// sweep (the terminal sends Ctrl-C to both) ends it as the system would.
void becomeRun(pid_t sweep, const sigset_t& unblocked) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != sweep) ::_exit(1);  // the sweep ended before the request was made
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
}

// A run begun: its child, and the read end of the pipe that brings its line.
std::pair<int, Child> start(const SweepPlay& play, std::uint64_t seed, const sigset_t& unblocked) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(errno));
    }
    if (pid == 0) {
        becomeRun(parent, unblocked);
        ::close(fds[0]);
        writeAll(fds[1], toJsonLine(playSeed(play, seed)));
        ::_exit(0);  // the parent's buffers and exit handlers are the parent's
    }
    ::close(fds[1]);
    return {fds[0], Child{pid, seed, {}}};
}

// The runs under way when the sweep stops: killed, and waited for, so that
// none is left holding the output.
void stopAll(std::map<int, Child>& running) {
    for (auto& [fd, child] : running) ::kill(child.pid, SIGKILL);
    for (auto& [fd, child] : running) {
        while (::waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        ::close(fd);
    }
    running.clear();
}

// Holds the interrupting signals back for as long as it lives, but within a
// wait on the runs; then lets them in as before.
class HeldSignals {
public:
    HeldSignals() {
        const sigset_t held = interruptSignals();
        ::sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
    // The mask within a wait, and of the runs.
    const sigset_t& unblocked() const { return before_; }

private:
    sigset_t before_;
};

// Runs every seed, `jobs` at a time, each run given to `finished` as it
// ends (and let go: the sweep keeps none); a signal noted stops the sweep
// with the runs that finished.
SweepStop sweep(const SweepPlay& play, const std::vector<std::uint64_t>& seeds, unsigned jobs,
                const std::function<void(const SweepRun&)>& finished) {
    std::size_t done = 0;
    std::map<int, Child> running;  // by the read end of its pipe
    std::size_t next = 0;
    std::vector<pollfd> polled;
    const HeldSignals held;
    try {
        while ((next < seeds.size() || !running.empty()) && !interrupted()) {
            while (next < seeds.size() && running.size() < jobs) {
                running.insert(start(play, seeds[next++], held.unblocked()));
            }
            polled.clear();
            for (const auto& [fd, child] : running) polled.push_back({fd, POLLIN, 0});
            // A signal comes in only here, so none is missed between the look above and the wait.
            if (::ppoll(polled.data(), polled.size(), nullptr, &held.unblocked()) < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error(std::string("cannot wait for the runs: ") + std::strerror(errno));
            }
            if (interrupted()) break;  // what came in with the signal is no finished run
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
                const SweepRun run = collect(child);
                running.erase(p.fd);
                ++done;
                finished(run);
            }
        }
    } catch (...) {
        stopAll(running);
        throw;
    }
    // A signal after the last run's end stops nothing: the sweep is whole.
    SweepStop stop;
    if (interrupted() && done < seeds.size()) stop = {interruptSignal(), seeds.size() - done};
    stopAll(running);
    return stop;
}

// What the sweep plays, told with its runs, and how one of them is played again.
SweepDescription describe(const SweepOptions& options) {
    SweepDescription d;
    const SweepPlay& play = options.play;
    if (play.scenario) {
        d.played = play.scenario->string();
        d.command = "run";
    } else if (play.freePlay) {
        d.played = "free play";
        d.options.push_back("--free");
    } else if (play.dieAtLevel > 0) {
        d.played = "the story, dying at level " + std::to_string(play.dieAtLevel);
        d.options.insert(d.options.end(), {"--die-at", std::to_string(play.dieAtLevel)});
    } else {
        d.played = "the story";
    }
    if (play.session.network.offline) d.options.push_back("--offline");
    if (play.scenario) d.options.push_back(play.scenario->string());
    d.content = options.contentIdentity;
    d.seeds = readSeedRange(options.seeds).text();
    if (!options.part.empty()) d.part = readSeedPart(options.part).text();
    return d;
}

// The seeds this sweep plays: the range, or the part's slice of it.
std::vector<std::uint64_t> seedsOf(const SweepOptions& options) {
    if (options.part.empty()) return parseSeedRange(options.seeds);
    const SeedRange slice = sliceOf(readSeedRange(options.seeds), readSeedPart(options.part));
    return parseSeedRange(slice.text());
}

// A page written beside its place and put there once whole, so that a page
// is never half written; its folder is tried before a long sweep begins.
class PageFile {
public:
    explicit PageFile(const std::string& path) : path_(path) {
        if (path_.empty()) return;
        temporary_ = path_ + ".partial";
        out_.open(temporary_, std::ios::binary | std::ios::trunc);
        if (!out_) throw std::runtime_error(path_ + ": cannot be written (" + std::strerror(errno) + ")");
    }
    ~PageFile() {
        if (!temporary_.empty()) std::remove(temporary_.c_str());
    }
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;
    bool wanted() const { return !path_.empty(); }
    std::ostream& stream() { return out_; }
    // Puts the page in its place; false (and `err` told) when it could not be.
    bool commit(std::ostream& err) {
        out_.close();
        if (!out_ || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
            err << "frostline sweep: " << path_ << ": cannot be written (" << std::strerror(errno) << ")\n";
            return false;
        }
        temporary_.clear();
        return true;
    }

private:
    std::string path_;
    std::string temporary_;
    std::ofstream out_;
};

int compare(const SweepOptions& options, PageFile& page, std::ostream& out) {
    if (options.compare.size() != 2)
        throw std::runtime_error("--compare takes two files, the sweep before and the sweep after, not " +
                                 std::to_string(options.compare.size()));
    const Comparison comparison =
        compareSweeps(readSweepFiles({options.compare[0]}, true), readSweepFiles({options.compare[1]}, true));
    writeComparison(comparison, out);
    if (page.wanted()) writeComparisonPage(comparison, page.stream());
    return 0;
}

}  // namespace

int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err) {
    Spread spread;                 // what the report shows of the runs
    std::vector<SweepRun> merged;  // the merged runs themselves, for their lines (--merge --json)
    SweepDescription description;
    SweepStop stop;
    std::optional<PageFile> page;
    try {
        if (options.merge.empty() + options.seeds.empty() + options.compare.empty() != 2) {
            err << "frostline sweep: give either --seeds A..B to play, or --merge FILES to report, or --compare OLD "
                   "NEW to compare\n";
            return 2;
        }
        page.emplace(options.html);
        if (!options.compare.empty()) {
            const int code = compare(options, *page, out);
            return page->wanted() && !page->commit(err) ? 2 : code;
        }
        if (!options.merge.empty()) {
            SweptFiles files = readSweepFiles(options.merge, options.allowPartial);
            spread = spreadOf(files.runs);
            if (options.json) merged = std::move(files.runs);
            description = std::move(files.description);
            if (!description.missing.empty())
                err << "frostline sweep: partial: of the seeds " << description.seeds << ", no file held "
                    << description.missing << "\n";
        } else {
            description = describe(options);
            const std::vector<std::uint64_t> seeds = seedsOf(options);
            const unsigned jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                                   : std::max(1u, std::thread::hardware_concurrency());
            if (options.json) out << toJsonLine(description) << "\n";
            out.flush();  // nothing buffered is written twice
            catchInterrupts(true);
            const auto start = std::chrono::steady_clock::now();
            // Parsed once here, shared by every run's library (the pages stay the parent's until written).
            SweepPlay play = options.play;
            play.session.parsedContent = ParsedContent::read(play.session.contentRoot);
            SweepProgress progress(err, seeds.size(), options.progress, start);
            // With --json each run's line goes out as the run finishes, so
            // that a sweep stopped part way has given every finished run.
            stop = sweep(play, seeds, jobs, [&](const SweepRun& run) {
                spread.add(run);
                if (options.json) {
                    progress.wipe();
                    out << toJsonLine(run) << "\n" << std::flush;
                }
                progress.update(static_cast<std::size_t>(spread.runs));
            });
            progress.wipe();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            char line[200];
            if (stop.signal != 0)
                std::snprintf(line, sizeof line, "sweep stopped by %s after %.2f s: %d runs finished, %zu not\n",
                              signalName(stop.signal).c_str(), seconds, spread.runs, stop.notFinished);
            else
                std::snprintf(line, sizeof line, "swept %d runs in %.2f s on %u jobs: %.1f runs per second\n",
                              spread.runs, seconds, jobs, seconds > 0 ? spread.runs / seconds : 0.0);
            err << line;
        }
    } catch (const std::exception& e) {
        err << "frostline sweep: " << e.what() << "\n";
        return 2;
    }
    if (options.json && options.merge.empty()) {
        writeSweepSummary(spread, description, out, stop);
    } else if (options.json) {
        writeSweepJson(merged, description, out);
    } else {
        writeSweepReport(spread, description, out, stop);
    }
    if (page->wanted()) {
        writeSweepPage(spread, description, stop, page->stream());
        if (!page->commit(err)) return 2;
    }
    if (stop.signal != 0) return 128 + stop.signal;  // as a shell tells a program the signal ended
    return spread.completed == spread.runs ? 0 : 1;
}

}  // namespace frost::app
