// The seats of `frostline serve`: several pages watch and one drives, the
// controls change hands without leaving a key held, and a game that has
// stopped answers every command that waits for it.

#include "serve/serve_hub.h"

#include <gtest/gtest.h>

#include "serve_fixture.h"
#include "serve/serve_loop.h"

namespace {

using namespace frost::app::serve;
using namespace std::chrono_literals;

// Works the hub by hand, with no socket. Submitted jobs wait until the test calls runJobs or
// runGame on its own thread, so a future is read only after that, or after the hub is closed or
// the host destroyed; get() would otherwise block for good. This helper turns a Refusal into its
// status, with 0 for a call that went through, and lets other exceptions pass on to fail the test.
int refusalOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const Refusal& r) {
        return r.status();
    }
    return 0;
}

TEST(ServeHub, TheFirstPageDrivesAndTheOthersWatch) {
    Hub hub;
    const Page first = hub.join(), second = hub.join();
    EXPECT_NE(first.token, second.token);
    EXPECT_EQ(hub.audience().driver, first.id);
    EXPECT_EQ(hub.audience().pages, 2);
    EXPECT_EQ(refusalOf([&] { hub.mustDrive(first.token); }), 0);
    // 409 is for a known page that is only watching, 403 for a token that belongs to no page.
    EXPECT_EQ(refusalOf([&] { hub.mustDrive(second.token); }), 409);
    EXPECT_EQ(refusalOf([&] { hub.mustDrive("forged"); }), 403);
    EXPECT_EQ(refusalOf([&] { hub.drive("forged"); }), 403);

    hub.drive(second.token);
    EXPECT_EQ(hub.audience().driver, second.id);
    EXPECT_EQ(refusalOf([&] { hub.mustDrive(first.token); }), 409);
    // The driver leaves: the page that came first of those left drives.
    const Page third = hub.join();
    hub.leave(second.token);
    EXPECT_EQ(hub.audience().driver, first.id);
    hub.leave(first.token);
    EXPECT_EQ(hub.audience().driver, third.id);
    hub.leave(third.token);
    EXPECT_EQ(hub.audience().driver, "");
    EXPECT_FALSE(hub.watched());
}

TEST(ServeHub, PagesPastTheLimitAreRefused) {
    Hub hub;
    // Dropping the returned Page gives up no seat, so the hub is full after kMaxPages joins.
    for (int i = 0; i < Hub::kMaxPages; ++i) hub.join();
    EXPECT_EQ(refusalOf([&] { hub.join(); }), 503);
}

class ServeHubGame : public ServeWorld {};

TEST_F(ServeHubGame, WhenTheControlsChangeHandsNoKeyStaysHeld) {
    start();
    GameHost host(world, false);
    Hub hub;
    const Page first = hub.join(), second = hub.join();
    auto answer = hub.submit([](GameHost& h) { return h.apply(InputCommand{{{"Horizontal", 1}}, {}, {}}); });
    hub.runJobs(host);
    EXPECT_EQ(answer.get().status, 200);
    hub.drive(second.token);
    EXPECT_EQ(hub.runJobs(host), 1u);  // the release the change of hands asked for
    const auto* player = world.findObjectsNamed("Player").front();
    // Read after the release has run: a key still held would carry the player on from here during
    // the 30 frames.
    const float x = player->position().x;
    for (int i = 0; i < 30; ++i) host.frame();
    EXPECT_EQ(player->position().x, x);
    (void)first;
}

TEST_F(ServeHubGame, AStoppedGameAnswersEveryCommand) {
    Hub hub;
    // This job is never run; closing the hub is what answers it.
    auto waiting = hub.submit([](GameHost&) { return Reply{200, {}}; });
    hub.close();
    EXPECT_EQ(waiting.get().status, 503);
    EXPECT_EQ(hub.submit([](GameHost&) { return Reply{200, {}}; }).get().status, 503);
    EXPECT_EQ(refusalOf([&] { hub.join(); }), 503);
    std::uint64_t seen = 0;
    EXPECT_EQ(hub.next(seen, 0, 10ms), nullptr);
}

TEST_F(ServeHubGame, AGameThatQuitRunsNoFrameUntilAPageStartsItAgain) {
    start("MainMenu");
    GameHost host(world, false);
    Hub hub;
    world.application().quit();
    const auto frame = world.time().frameCount();
    auto refused = hub.submit([](GameHost& h) { return h.apply(StepCommand{}); });
    auto started = hub.submit([](GameHost& h) { return h.apply(StartCommand{}); });
    // Nothing can raise this flag, so runGame returns because of the start command and not because
    // it was told to stop.
    const std::atomic<bool> stop{false};
    EXPECT_EQ(runGame(host, hub, stop), Ending::StartAgain);
    EXPECT_EQ(refused.get().status, 409);
    EXPECT_EQ(started.get().status, 200);
    EXPECT_EQ(world.time().frameCount(), frame);
}

TEST_F(ServeHubGame, ALineStillRunningItsFramesWhenTheGameEndsIsAnswered) {
    start("MainMenu");
    Hub hub;
    std::future<Reply> answer;
    {
        // The host lives only in this block, while the future outlives it. No frame is run, so the
        // 100 frames are still pending when the host is destroyed, and the waiting command gets
        // 503.
        GameHost host(world, true);
        answer =
            hub.submitAnswering([](GameHost& h, Answer a) { h.apply(ScenarioCommand{"frames 100"}, std::move(a)); });
        hub.runJobs(host);
        EXPECT_TRUE(host.running());
    }
    EXPECT_EQ(answer.get().status, 503);
}

TEST(ServeHub, AStreamTakesTheNewestSnapshotAndSkipsThoseItMissed) {
    Hub hub;
    std::uint64_t seen = 0;
    EXPECT_EQ(hub.next(seen, 0, 1ms), nullptr);
    hub.publish("one");
    hub.publish("two");
    // The call moves seen past both snapshots, so "one" is never delivered and the same call again
    // finds nothing.
    const auto newest = hub.next(seen, 0, 1ms);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(*newest, "two");
    EXPECT_EQ(hub.next(seen, 0, 1ms), nullptr);  // nothing newer
}

}  // namespace
