// The main-thread queue: emptied at one point of the frame, in due order,
// with what the callbacks post left for the next frame, whichever thread
// posted it.

#include <gtest/gtest.h>

#include <thread>

#include "test_support.h"

namespace frost::testing {
namespace {

// Two tests drive a bare queue and hand run() the time themselves; the other two go through the
// queue a World holds, which step() empties. Callbacks only record what happened, in locals or in
// the Recorder journal, and the checks read that after the emptying has returned.
TEST(MainThreadQueueTest, DeliversWhatIsDueInOrderAndLeavesTheRest) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.postAt(2.0, [&] { ran.push_back("at 2"); });
    queue.postAt(1.0, [&] { ran.push_back("at 1, first"); });
    queue.postAt(1.0, [&] { ran.push_back("at 1, second"); });
    // Posted last yet run first: a plain post goes ahead of the two entries due at 1.0, which keep
    // their posting order.
    queue.post([&] { ran.push_back("now"); });
    queue.run(1.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "at 1, first", "at 1, second"}));
    EXPECT_EQ(queue.waiting(), 1u);
    // A due time equal to the time given counts as due.
    queue.run(2.0);
    EXPECT_EQ(ran.back(), "at 2");
}

TEST(MainThreadQueueTest, WhatACallbackPostsWaitsForTheNextEmptying) {
    MainThreadQueue queue;
    int depth = 0;
    queue.post([&] {
        ++depth;
        queue.post([&] { ++depth; });
    });
    queue.run(0);
    EXPECT_EQ(depth, 1);
    queue.run(0);
    EXPECT_EQ(depth, 2);
}

TEST(MainThreadQueueTest, AnotherThreadsAnswerRunsInTheFrameOnTheMainThread) {
    World world;
    const auto main = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { world.mainThread().post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first means the post has been made and ranOn is no longer shared with a running
    // thread.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id()) << "nothing runs until the frame empties the queue";
    world.step();
    EXPECT_EQ(ranOn, main);
}

TEST(MainThreadQueueTest, TheFrameDeliversAfterTheUpdateHooksAndBeforeDelayedCalls) {
    World world;
    GameObject& o = world.createObject("o");
    auto* r = o.addComponent<Recorder>();
    r->label = "r";
    Recorder::journal().clear();
    // This step and the second clear keep the object's first frame out of the journal searched
    // below.
    world.step();
    Recorder::journal().clear();
    world.mainThread().post([] { Recorder::journal().push_back("answer"); });
    world.step();
    const auto& j = Recorder::journal();
    const auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(at("r.update"), at("answer"));
    EXPECT_LT(at("answer"), at("r.late"));
}

}  // namespace
}  // namespace frost::testing
