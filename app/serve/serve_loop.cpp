/*
 * Drives a GameHost for its Hub, one turn at a time: the pages' jobs, then the frames that are
 * due, then the log, then a snapshot if something changed. Jobs come first so that a command takes
 * effect before the turn's frames, and a restart or seek leaves the loop before another frame
 * runs. The `shown` variables hold what the last snapshot told, and change only when one is
 * published.
 */
#include "serve/serve_loop.h"

#include <chrono>

namespace frost::app::serve {

Ending runGame(GameHost& host, Hub& hub, const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(host.frameSeconds()));
    constexpr auto kShowEvery = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / kSnapshotsPerSecond;
    // A machine that falls this far behind does not rush to catch up.
    constexpr auto kMostBehind = std::chrono::milliseconds(250);
    constexpr auto kIdleWait = std::chrono::milliseconds(50);

    Clock::time_point due = Clock::now();
    Clock::time_point shownAt{};
    std::int64_t shownFrame = -1;
    bool shownQuit = false;
    Audience shownTo;
    while (!stop && !hub.closed()) {
        const bool commanded = hub.runJobs(host) > 0;
        if (host.startAsked()) return Ending::StartAgain;
        if (host.seekAsked()) return Ending::Seek;
        if (Recorder* recorder = host.recorder()) recorder->flush();
        const Pacing pacing = host.pacing();
        Clock::time_point now = Clock::now();
        const bool idle = host.quit() || (pacing.paused && !host.running());
        if (host.running()) {
            host.runSlice(frameTime);
            // Paced frames start afresh after a slice; otherwise the time it took would be made up
            // in a rush.
            due = Clock::now();
        } else if (idle) {
            due = now;
        } else if (pacing.speed == 0) {
            host.frame();
        } else if (now >= due) {
            // At speed 4, four frames run for each one due, fewer if the game quits among them.
            for (int i = 0; i < pacing.speed && !host.quit(); ++i) host.frame();
            // Stepping from the old due time, not from now, lets a slightly late turn be made up
            // by the next.
            due += frameTime;
            if (now - due > kMostBehind) due = now;
        }
        std::size_t skipped = 0;
        const std::vector<LogLine> logged = host.takeLog(skipped);
        hub.log(logged, skipped);
        now = Clock::now();
        const Audience audience = hub.audience();
        const bool newcomers = audience.driver != shownTo.driver || audience.pages != shownTo.pages;
        // A change of quit is shown at once, without waiting for kShowEvery.
        const bool moved = (host.frameCount() != shownFrame && now - shownAt >= kShowEvery) || host.quit() != shownQuit;
        if (hub.watched() && (commanded || newcomers || moved)) {
            hub.publish(host.snapshot(audience));
            shownAt = now;
            shownFrame = host.frameCount();
            shownQuit = host.quit();
            shownTo = audience;
        }
        // No wait at speed 0 or while a slice runs; the other waits ask for at most kIdleWait, so
        // that `stop` is looked at again soon.
        if (idle) {
            hub.waitForJobs(now + kIdleWait);
        } else if (!host.running() && pacing.speed != 0) {
            hub.waitForJobs(std::min(due, now + kIdleWait));
        }
    }
    return Ending::Stopped;
}

}  // namespace frost::app::serve
