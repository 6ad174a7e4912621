// Heap allocations of frames in steady state, counted by the benches'
// replacement of the global operator new (bench/allocation_count.cpp), which
// this program links in: a frame in which nothing is loaded, made, destroyed,
// logged, stored or downloaded (bench/frame_allocations.h) allocates
// nothing, the ads object's connection probe every ten seconds and every
// steady frame of the whole story included. The sanitized build counts
// the same: components and sequences come from their own pool in every
// build.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "frame_allocations.h"
#include "platform/base/address_sanitizer.h"
#include "platform/services/network.h"
#include "services/ads_calling_manager.h"
#include "session/session.h"
#include "autopilot/story_autopilot.h"
#include "support/game_content.h"

namespace {

// The steady frames that allocated in the next `seconds` of `world`.
std::string allocatingSteadyFrames(frost::World& world, double seconds) {
    auto& counted = world.addService(std::make_unique<frost::bench::FrameAllocations>());
    world.advance(seconds);
    return counted.allocatingSteadyFrames();
}

TEST(SteadyFrames, TheAdsObjectsProbesAllocateNothingOnceTheyRun) {
    struct Case {
        const char* name;
        frost::PingAnswer answer;
        bool online;
    };
    // An answer in time, one after the time-out (the probe gives up before
    // it comes), a failed ping, and none.
    for (const Case& c : {Case{"an answer in 42 ms", {frost::PingAnswer::Reply, 42}, true},
                          Case{"an answer after the time-out", {frost::PingAnswer::Reply, 1500}, false},
                          Case{"a failed ping", {frost::PingAnswer::Fail, -1}, false},
                          Case{"no answer", {frost::PingAnswer::None, 0}, false}}) {
        testing_support::GameWorld world;
        frost::network(world).setPingAnswer(c.answer);
        world.loadScene("AdsTestScene");
        world.advance(25);  // two probes: what a probe uses has been made once
        const int pings = frost::network(world).counts().pings;
        EXPECT_EQ(allocatingSteadyFrames(world, 30), "") << c.name;
        EXPECT_GE(frost::network(world).counts().pings, pings + 2) << c.name << ": the probes went on";
        EXPECT_EQ(world.findObjectOfType<AdsCallingManager>()->GlobalPingFlag, c.online) << c.name;
    }
}

// The story as `play` runs it: its levels' triggers, dialogue, physics,
// vehicles, shops and store, each growing what it keeps as it is made.
TEST(SteadyFrames, TheWholeStorysSteadyFramesAllocateNothing) {
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    frost::app::Session session(options);
    auto& counted = session.world().addService(std::make_unique<frost::bench::FrameAllocations>());
    std::ostream discard(nullptr);
    ASSERT_EQ(frost::app::StoryAutopilot(session.world(), discard, discard, {}).run(), 0)
        << "the story reaches its end";
    EXPECT_GT(counted.steadyFrames, 50000u) << "most of the story's frames are steady";
    EXPECT_EQ(counted.allocatingSteadyFrames(), "");
}

}  // namespace
