// The network service seen from the main thread: answers come through the
// frame's queue, never inside the call; what counts as an answer; the
// simulated web, ping and reachability; the live web over the HTTP client.

#include <gtest/gtest.h>

#include "platform/services/network.h"
#include "pictures.h"
#include "test_server.h"
#include "test_support.h"

namespace frost::testing {
namespace {

class NetworkTest : public ::testing::Test {
protected:
    NetworkTest() {
        folder.write("promo/links.txt", "first\nsecond");
        folder.write("promo/picture.png", shippedPicture("promo/first_landscape.png"));
        // The bytes begin with the real PNG signature, so a look at the first bytes takes them for
        // a PNG and only decoding can refuse them.
        folder.write("promo/broken.png", "\x89PNG\r\n\x1a\nnot really");
        network(world).simulate(NetworkSimulation{}, "https://web.test", folder.path());
    }
    // Frames until the request is done (a bounded number).
    void settle(const WebRequest& r) {
        // 600 frames are 10 seconds at 60 a second. Running out is not reported here, so the
        // caller has to check the request itself.
        for (int i = 0; i < 600 && !r.done(); ++i) world.step();
    }
    TempFolder folder;
    // Declared after the folder, so the world is destroyed before the folder it serves from.
    World world;
};

TEST_F(NetworkTest, AnAnswerComesInALaterFrameNeverInsideTheCall) {
    const WebRequest r = network(world).get("https://web.test/promo/links.txt", WebAnswer::Text);
    EXPECT_FALSE(r.done());
    // Runs the queue directly, with a time far beyond the latency and without stepping a frame.
    world.mainThread().run(1e9);  // even with its latency over, only the frame delivers it
    ASSERT_TRUE(r.done()) << "the queue delivers due answers";
    EXPECT_EQ(r.text(), "first\nsecond");
}

// One address and what must come of it. errorPart is only searched for, so an empty one accepts
// any error text and succeeds alone decides the row.
struct WebCase {
    const char* name;
    const char* url;
    WebAnswer kind;
    bool succeeds;
    const char* errorPart;
};

class WebAnswerTest : public NetworkTest, public ::testing::WithParamInterface<WebCase> {};

TEST_P(WebAnswerTest, CountsOnlyA2xxAnswerWithinItsLimitThatDecodes) {
    const WebCase& c = GetParam();
    const WebRequest r = network(world).get(c.url, c.kind);
    settle(r);
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.succeeded(), c.succeeds) << r.error();
    EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << r.error();
    // A failed request shows neither text nor picture, even when bytes did arrive, as with the
    // broken PNG.
    if (!c.succeeds) {
        EXPECT_EQ(r.text(), "");
        EXPECT_EQ(r.picture(), nullptr);
    }
}

// The path that climbs out of the folder gets the same 404 as a missing file. The unknown host,
// the broken picture and the other scheme fail without a status in their error.
INSTANTIATE_TEST_SUITE_P(
    Web, WebAnswerTest,
    ::testing::Values(WebCase{"a_served_text", "https://web.test/promo/links.txt", WebAnswer::Text, true, ""},
                      WebCase{"a_served_picture", "https://web.test/promo/picture.png", WebAnswer::Picture, true, ""},
                      WebCase{"a_missing_file", "https://web.test/promo/none.txt", WebAnswer::Text, false, "answered 404"},
                      WebCase{"a_climb_out", "https://web.test/../secret.txt", WebAnswer::Text, false, "answered 404"},
                      WebCase{"another_host", "https://elsewhere.test/promo/links.txt", WebAnswer::Text, false, "resolve"},
                      WebCase{"a_picture_that_does_not_decode", "https://web.test/promo/broken.png", WebAnswer::Picture,
                              false, "picture"},
                      WebCase{"another_scheme", "file:///etc/hostname", WebAnswer::Text, false, "only http and https"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, AnOverriddenAddressAnswersAsToldOrNever) {
    SimulatedWeb& web = network(world).web();
    WebOverride busy, large, stall;
    busy.status = 503;
    // One byte over the limit, so the size alone makes this request fail.
    large.body = std::string(Network::kMaxTextBytes + 1, 'x');
    stall.stall = true;
    web.override("https://web.test/a", busy);
    web.override("https://web.test/b", large);
    web.override("https://web.test/c", stall);
    const WebRequest a = network(world).get("https://web.test/a", WebAnswer::Text);
    const WebRequest b = network(world).get("https://web.test/b", WebAnswer::Text);
    const WebRequest c = network(world).get("https://web.test/c", WebAnswer::Text);
    // Long enough for the first two requests to be answered, while the stalled one stays open
    // however far the world advances.
    world.advance(5);
    EXPECT_EQ(a.error(), "the server answered 503");
    EXPECT_NE(b.error().find("larger than"), std::string::npos);
    EXPECT_FALSE(c.done()) << "a stall never answers";
}

TEST_F(NetworkTest, OfflineTheWebAndThePingFailAndTheNetworkIsUnreachable) {
    network(world).setOnline(false);
    EXPECT_FALSE(network(world).reachable());
    // Starts at 0, so the negative value expected at the end also proves that the callback ran.
    // settle waits for the web request only; the ping must have failed by then too.
    int ping = 0;
    network(world).ping("1.1.1.1", [&](int ms) { ping = ms; });
    const WebRequest r = network(world).get("https://web.test/promo/links.txt", WebAnswer::Text);
    settle(r);
    EXPECT_EQ(r.error(), "the network is unreachable");
    EXPECT_LT(ping, 0);
}

TEST_F(NetworkTest, ThePingAnswersAfterItsTimeFailsOrNever) {
    struct Case {
        PingAnswer answer;
        int expected;  // 0: no answer
    };
    for (const Case c : {Case{{PingAnswer::Reply, 120}, 120}, Case{{PingAnswer::Fail, -1}, -1}, Case{{PingAnswer::None, 0}, 0}}) {
        network(world).setPingAnswer(c.answer);
        // Each round has its own variable, and the callback refers to it, so an answer must come
        // before the round ends or not at all.
        int answered = 0;
        network(world).ping("1.1.1.1", [&](int ms) { answered = ms; });
        world.step();
        // A frame lasts about 17 ms, so a reply due after 120 ms cannot be there after one step.
        // Only the reply is checked this early; when a failure arrives within the advance below is
        // left open.
        if (c.answer.kind == PingAnswer::Reply) {
            EXPECT_EQ(answered, 0) << "120 ms take more than a frame";
        }
        world.advance(1);
        EXPECT_EQ(answered, c.expected);
    }
}

TEST(LiveWebTest, TheGamesAddressesGoToTheNamedServerAndAnswerOnTheMainThread) {
    TestServer server;
    server.answer("/promo/links.txt", Reply::of(200, "live lines"));
    server.answer("/promo/gone.txt", Reply::of(404, "gone"));
    NetworkOptions options;
    options.liveWeb = server.url("");
    WorldSettings settings;
    settings.services.add(std::make_unique<Network>(options));
    World world(std::move(settings));
    // No folder is given, so the expected text can come only from the server.
    network(world).simulate(NetworkSimulation{}, "https://web.test", {});
    const WebRequest found = network(world).get("https://web.test/promo/links.txt", WebAnswer::Text);
    const WebRequest gone = network(world).get("https://web.test/promo/gone.txt", WebAnswer::Text);
    EXPECT_FALSE(found.done());
    // The transfer takes real time on another thread while this loop counts steps, hence the high
    // bound and the yield in each round.
    for (int i = 0; i < 100000 && !(found.done() && gone.done()); ++i) {
        world.step();
        std::this_thread::yield();
    }
    EXPECT_EQ(found.text(), "live lines");
    EXPECT_EQ(gone.error(), "the server answered 404");
}

TEST(LiveWebTest, AWorldThatEndsWithATransferInFlightJoinsItsWorker) {
    TestServer server;
    server.answer("/stall", Reply::stalled());
    NetworkOptions options;
    options.liveWeb = server.url("");
    WorldSettings settings;
    settings.services.add(std::make_unique<Network>(options));
    auto world = std::make_unique<World>(std::move(settings));
    // simulate is not called in this test, so the request names the server's own address.
    const WebRequest r = network(*world).get(server.url("/stall"), WebAnswer::Text);
    while (server.requests() == 0) std::this_thread::yield();
    // The server would hold the connection until it stops, and it stops only after this test's
    // world is gone, so the reset must end the transfer itself. The request handle outlives the
    // world and can still be asked.
    world.reset();
    EXPECT_FALSE(r.done());
}

}  // namespace
}  // namespace frost::testing
