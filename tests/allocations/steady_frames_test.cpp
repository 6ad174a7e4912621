// Heap allocations of frames in steady state, counted by the benches'
// replacement of the global operator new (bench/allocation_count.cpp), which
// this program links in: a frame in which nothing is loaded, made, destroyed,
// logged or stored allocates nothing, the ads object's connection probe every
// ten seconds included.
//
// Under AddressSanitizer the count says nothing (components and sequences
// come from the plain heap there, so that a use after free is caught), and
// the tests are skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "heap_allocations.h"
#include "platform/services/network.h"
#include "services/ads_calling_manager.h"
#include "support/game_content.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounted = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCounted = false;
#else
constexpr bool kCounted = true;
#endif
#else
constexpr bool kCounted = true;
#endif

// Steps `world` for `seconds` and names every steady frame that allocated.
std::string allocatingSteadyFrames(frost::World& world, double seconds) {
    std::ostringstream found;
    const double end = world.time().unscaledTime() + seconds;
    while (world.time().unscaledTime() < end) {
        const std::size_t lines = world.log().dropped() + world.log().lines().size();
        const std::uint64_t changes = world.instanceChanges();
        const std::uint32_t loads = world.sceneLoads();
        const std::uint64_t before = frost::bench::allocationCount();
        world.step();
        const std::uint64_t made = frost::bench::allocationCount() - before;
        const bool steady = world.log().dropped() + world.log().lines().size() == lines &&
                            world.instanceChanges() == changes && world.sceneLoads() == loads &&
                            !world.sceneLoadPending();
        if (steady && made > 0)
            found << "frame " << world.time().frameCount() << " at " << world.time().unscaledTime() << " s: " << made
                  << " allocations\n";
    }
    return found.str();
}

TEST(SteadyFrames, TheAdsObjectsProbesAllocateNothingOnceTheyRun) {
    if (!kCounted) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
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

}  // namespace
