/*
 * Carries commands from the pages' threads to the game's thread, and snapshots and log lines back,
 * with one mutex over the shared state. submit and submitAnswering queue a job, runJobs runs it on
 * the game's thread, and its promise answers the future the caller holds. jobsCame_ wakes the
 * game's thread; snapshotCame_ wakes the streams waiting in next, for log lines as well as
 * snapshots. After close, new jobs get a 503 at once and the waits end.
 */
#include "serve/serve_hub.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace frost::app::serve {
namespace {

// Tokens come from the system's random source, never the game's, whose
// draws belong to the game alone.
std::string newToken() {
    std::random_device source;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        // Eight hex digits and the closing zero; small draws are padded, so four rounds make 32
        // characters.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        token += part;
    }
    return token;
}

Reply stopped() { return {503, {{"error", "the game has stopped"}}}; }

}  // namespace

Page Hub::join() {
    std::lock_guard lock(mutex_);
    if (closed_) throw Refusal(503, "the game has stopped");
    if (pages_.size() >= static_cast<std::size_t>(kMaxPages))
        throw Refusal(503, std::to_string(kMaxPages) + " pages are open already; close one first");
    Page page{"page-" + std::to_string(++pagesEver_), newToken()};
    pages_.push_back(page);
    if (driver_.empty()) driver_ = page.token;
    return page;
}

void Hub::leave(const std::string& token) {
    std::lock_guard lock(mutex_);
    std::erase_if(pages_, [&](const Page& p) { return p.token == token; });
    if (driver_ != token) return;
    // The page longest open takes the seat: with pages 1, 2 and 3 open and 3 driving, 3's leaving
    // makes 1 the driver. With none left the seat is empty until the next join.
    driver_ = pages_.empty() ? std::string() : pages_.front().token;
    seatChanged();
}

// The caller must hold mutex_ and use the pointer only under that lock, since a join or leave may
// move the pages in the vector.
const Page* Hub::find(const std::string& token) const {
    const auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.token == token; });
    return it == pages_.end() ? nullptr : &*it;
}

void Hub::mustDrive(const std::string& token) const {
    std::lock_guard lock(mutex_);
    if (find(token) == nullptr)
        throw Refusal(403, "no open page holds this token: the page's stream gives one when it opens");
    if (driver_ != token) throw Refusal(409, "another page drives; take the controls first");
}

void Hub::drive(const std::string& token) {
    std::lock_guard lock(mutex_);
    if (find(token) == nullptr)
        throw Refusal(403, "no open page holds this token: the page's stream gives one when it opens");
    if (driver_ == token) return;
    driver_ = token;
    seatChanged();
}

// Called with mutex_ held, so it queues the job itself: submitAnswering would lock the same mutex
// again. Nobody waits on this promise, but runJobs answers through it as for other jobs.
void Hub::seatChanged() {
    jobs_.push_back(Job{[](GameHost& host, Answer answer) { host.apply(ReleaseCommand{}, std::move(answer)); },
                        std::make_shared<std::promise<Reply>>()});
    jobsCame_.notify_all();
}

Audience Hub::audience() const {
    std::lock_guard lock(mutex_);
    const Page* driver = find(driver_);
    return {driver ? driver->id : std::string(), static_cast<int>(pages_.size())};
}

std::future<Reply> Hub::submit(std::function<Reply(GameHost&)> job) {
    return submitAnswering([job = std::move(job)](GameHost& host, Answer answer) { answer(job(host)); });
}

std::future<Reply> Hub::submitAnswering(std::function<void(GameHost&, Answer)> job) {
    std::lock_guard lock(mutex_);
    Job j{std::move(job), std::make_shared<std::promise<Reply>>()};
    std::future<Reply> answer = j.answer->get_future();
    if (closed_) {
        j.answer->set_value(stopped());
    } else {
        jobs_.push_back(std::move(j));
        jobsCame_.notify_all();
    }
    return answer;
}

std::size_t Hub::runJobs(GameHost& host) {
    std::deque<Job> taken;
    {
        std::lock_guard lock(mutex_);
        // The lock covers only the swap, so jobs run without it and may call the hub; jobs that
        // come meanwhile wait for the next call.
        taken.swap(jobs_);
    }
    // The callback shares ownership of the promise, so an answer given frames later still has
    // somewhere to go. It may be called only once: a second set_value throws.
    for (Job& job : taken) job.run(host, [answer = job.answer](Reply reply) { answer->set_value(std::move(reply)); });
    return taken.size();
}

void Hub::waitForJobs(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    jobsCame_.wait_until(lock, until, [&] { return !jobs_.empty() || closed_; });
}

void Hub::publish(std::string snapshot) {
    {
        std::lock_guard lock(mutex_);
        snapshot_ = std::make_shared<const std::string>(std::move(snapshot));
        ++snapshotNumber_;
    }
    snapshotCame_.notify_all();
}

std::shared_ptr<const std::string> Hub::next(std::uint64_t& seen, std::uint64_t logSeen,
                                             std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    snapshotCame_.wait_for(lock, wait,
                           [&] { return snapshotNumber_ != seen || log_.last() != logSeen || closed_; });
    // A stream that has seen 3 when 6 is out gets 6 and skips 4 and 5. Waking for a log line alone
    // gives null, with `seen` unchanged.
    if (closed_ || snapshotNumber_ == seen) return nullptr;
    seen = snapshotNumber_;
    return snapshot_;
}

void Hub::log(const std::vector<LogLine>& lines, std::size_t skipped) {
    if (lines.empty() && skipped == 0) return;
    {
        std::lock_guard lock(mutex_);
        log_.skip(skipped);
        for (const LogLine& line : lines) log_.add(line);
    }
    snapshotCame_.notify_all();
}

std::optional<std::string> Hub::logSince(std::uint64_t& seen) const {
    std::lock_guard lock(mutex_);
    return log_.since(seen);
}

std::shared_ptr<const std::string> Hub::latest() const {
    std::lock_guard lock(mutex_);
    return snapshot_;
}

bool Hub::watched() const {
    std::lock_guard lock(mutex_);
    return !pages_.empty();
}

void Hub::close() {
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        left.swap(jobs_);
    }
    // Answered outside the lock. Jobs that runJobs has already taken are not among these; their
    // answers come from the game.
    for (Job& job : left) job.answer->set_value(stopped());
    jobsCame_.notify_all();
    snapshotCame_.notify_all();
}

bool Hub::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace frost::app::serve
