// The game's log lines for the pages' log pane: a page takes what came
// since the last it was sent, a bounded number at a time, and is told how
// many a noisy game wrote past it; a stream waiting for a snapshot wakes for
// a log line; the game's thread hands the feed at most what it keeps.

#include "serve/serve_log_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "serve/serve_hub.h"
#include "serve_fixture.h"

namespace {

using namespace std::chrono_literals;
using frost::Json;
using frost::LogLevel;
using frost::LogLine;
using namespace frost::app::serve;

// Follows log lines from the game to a page: the host hands over its new lines, the feed keeps the
// latest, and a page draws events by a counter of its own. since() advances that counter, passed
// by reference, so each call continues where the last one ended. This helper parses the event, or
// gives a null Json when nothing is new.
Json taken(const LogFeed& feed, std::uint64_t& seen) {
    const auto text = feed.since(seen);
    return text ? Json::parse(*text) : Json();
}

TEST(ServeLogFeed, APageTakesWhatCameSinceItsLastInBoundedEventsAndHearsWhatItMissed) {
    LogFeed feed;
    std::uint64_t seen = 0;
    EXPECT_EQ(feed.since(seen), std::nullopt);
    feed.add({LogLevel::Warning, "first", 3});
    Json event = taken(feed, seen);
    EXPECT_EQ(event["lines"], Json::parse(R"([{"level": "warning", "frame": 3, "text": "first"}])"));
    EXPECT_EQ(event["skipped"], 0);
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(feed.since(seen), std::nullopt) << "nothing new";

    for (int i = 0; i < 1500; ++i) feed.add({LogLevel::Info, "line " + std::to_string(i), i});
    event = taken(feed, seen);
    EXPECT_EQ(event["skipped"], 500) << "the feed keeps the newest " << LogFeed::kKept;
    ASSERT_EQ(event["lines"].size(), LogFeed::kPerEvent);
    EXPECT_EQ(event["lines"][0]["text"], "line 500");
    std::size_t lines = event["lines"].size();
    // The loss is told once, so later events of the same backlog say 0. The loop ends on the null
    // Json, which is no object.
    while ((event = taken(feed, seen)).is_object()) {
        EXPECT_EQ(event["skipped"], 0);
        lines += event["lines"].size();
    }
    EXPECT_EQ(lines, LogFeed::kKept);
    EXPECT_EQ(seen, feed.last());

    feed.skip(7);
    feed.add({LogLevel::Error, "after a burst", 9});
    event = taken(feed, seen);
    EXPECT_EQ(event["skipped"], 7) << "lines the game wrote past what the feed took";
    EXPECT_EQ(event["lines"][0]["text"], "after a burst");
}

TEST(ServeLogFeed, ALongLineIsCutBetweenTwoCharacters) {
    LogFeed feed;
    const std::string snow = "\u2744";  // three bytes
    std::string text;
    while (text.size() < LogFeed::kTextBytes + 10) text += snow;
    feed.add({LogLevel::Info, text, 0});
    std::uint64_t seen = 0;
    const std::string shown = taken(feed, seen)["lines"][0]["text"];
    EXPECT_TRUE(shown.ends_with(snow + "...")) << "no character is cut in half";
    // The 3 extra bytes are the dots; the text before them stays within the limit.
    EXPECT_LE(shown.size(), LogFeed::kTextBytes + 3);
}

TEST(ServeLogFeed, AStreamWaitingForASnapshotWakesForALogLine) {
    Hub hub;
    std::uint64_t seen = 0, logSeen = 0;
    std::thread game([&] {
        std::this_thread::sleep_for(20ms);
        hub.log({{LogLevel::Info, "hello", 1}}, 0);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(hub.next(seen, logSeen, 10s), nullptr) << "no snapshot came, only a line";
    // Far below the 10 s timeout, so the line ended the wait and not the clock.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    game.join();
    ASSERT_TRUE(hub.logSince(logSeen));
    EXPECT_EQ(hub.logSince(logSeen), std::nullopt);
}

class ServeLogTaken : public ServeWorld {};

TEST_F(ServeLogTaken, TheGameHandsTheFeedItsNewLinesAndCountsThoseItWrotePast) {
    start("MainMenu");
    GameHost host(world, false);
    std::size_t skipped = 0;
    // Draws off whatever starting the scene logged, so the next call returns just the warning.
    host.takeLog(skipped);
    world.log().warning("one");
    auto lines = host.takeLog(skipped);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "one");
    EXPECT_EQ(skipped, 0u);
    EXPECT_TRUE(host.takeLog(skipped).empty());
    // With kKept at 1000 this writes 1005 lines: one call returns 1000 and reports the other 5
    // through skipped.
    for (std::size_t i = 0; i < LogFeed::kKept + 5; ++i) world.log().info("noise");
    lines = host.takeLog(skipped);
    EXPECT_EQ(lines.size(), LogFeed::kKept);
    EXPECT_EQ(skipped, 5u);
}

}  // namespace
