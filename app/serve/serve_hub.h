#pragma once
// Where the pages' threads and the game's thread meet, so that neither waits
// on the other for long: a page's command waits in a queue until the game
// takes it between two frames, and its answer comes back through a future;
// the game leaves its latest snapshot here, and each page's stream takes the
// newest one when it is ready for it, skipping those it was too slow for.
//
// The seats: every open stream is a page. The first page drives (its
// commands are carried out); the others watch until they take the controls
// or the driver leaves, when the page that came next after it drives.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "serve/serve_host.h"
#include "serve/serve_log_feed.h"
#include "serve/serve_request.h"

namespace frost::app::serve {

// A page as its stream knows it: the id that snapshots name, and the token
// (never shown to other pages) that its commands carry.
struct Page {
    std::string id;
    std::string token;
};

class Hub {
public:
    // Pages that may watch at once; each holds one of the server's threads.
    static constexpr int kMaxPages = 8;

    // ---- seats (the pages' threads) ---------------------------------------
    // A new page; the driver if nobody drives. Throws Refusal (503) past kMaxPages.
    Page join();
    void leave(const std::string& token);
    // Throws Refusal: 403 for a token no open page holds, 409 for a page that watches.
    void mustDrive(const std::string& token) const;
    // The page takes the controls (403 for an unknown token).
    void drive(const std::string& token);
    Audience audience() const;

    // ---- the game's work --------------------------------------------------
    // Queues a job for the game's thread; its future holds the answer (a
    // 503 Reply once the game has stopped).
    std::future<Reply> submit(std::function<Reply(GameHost&)> job);
    // The same for a job that gives its answer when it has one, maybe
    // frames later (GameHost::apply).
    std::future<Reply> submitAnswering(std::function<void(GameHost&, Answer)> job);
    // The game's thread: runs the queued jobs, in order; returns how many ran.
    std::size_t runJobs(GameHost& host);
    // The game's thread: waits until `until` or until a job comes.
    void waitForJobs(std::chrono::steady_clock::time_point until);

    // ---- snapshots ----------------------------------------------------------
    void publish(std::string snapshot);
    // A stream's thread: the newest snapshot after the one numbered `seen`
    // (updated), waiting up to `wait` for it or for a log line after
    // `logSeen`; null when none came (or only log lines) or the hub closed.
    std::shared_ptr<const std::string> next(std::uint64_t& seen, std::uint64_t logSeen, std::chrono::milliseconds wait);

    // ---- the log ------------------------------------------------------------
    // The game's thread: its new log lines, and how many it wrote past them.
    void log(const std::vector<LogLine>& lines, std::size_t skipped);
    // A stream's thread: the log lines after `seen` (LogFeed::since).
    std::optional<std::string> logSince(std::uint64_t& seen) const;
    std::shared_ptr<const std::string> latest() const;
    // Whether any page is open to be shown snapshots.
    bool watched() const;

    // Ends everything: jobs waiting and to come are answered 503, streams end.
    void close();
    bool closed() const;

private:
    struct Job {
        std::function<void(GameHost&, Answer)> run;
        std::shared_ptr<std::promise<Reply>> answer;
    };
    void seatChanged();  // the old driver's held keys are let go
    const Page* find(const std::string& token) const;

    mutable std::mutex mutex_;
    std::condition_variable jobsCame_;
    std::condition_variable snapshotCame_;
    std::vector<Page> pages_;  // in the order they came
    std::string driver_;       // the driving page's token
    std::deque<Job> jobs_;
    std::shared_ptr<const std::string> snapshot_;
    std::uint64_t snapshotNumber_ = 0;
    LogFeed log_;
    bool closed_ = false;
    std::uint64_t pagesEver_ = 0;
};

}  // namespace frost::app::serve
