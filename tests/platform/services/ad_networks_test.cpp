// The simulated ad networks: loads by fill rate and latency, their events
// through the queue, banners, full-screen ads, the video network's
// initialisation and placements, and their own random stream.

#include <gtest/gtest.h>

#include "platform/services/ad_networks.h"
#include "platform/services/network.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Checks what ads report and when, over a simulated network with a set latency. A test makes an
// ad, watch() writes its events into one list in order, and the test asks for a load or a show and
// advances the world. Answers come from the world's running and not from inside the call, so time
// must pass before the list is read. The video network works by placement names and callbacks
// instead, and must be started first.
class AdNetworksTest : public ::testing::Test {
protected:
    // Set before any ad is made, so that the tests can count on an answer after half a second.
    AdNetworksTest() {
        ads().primary.simulation.latencySeconds = 0.5f;
        ads().video.simulation.latencySeconds = 0.5f;
    }
    AdNetworks& ads() { return adNetworks(world); }
    // Records what an ad's events said, in order.
    std::vector<std::string> watch(Ad& ad) {
        ad.loaded.attach([this] { said.push_back("loaded"); });
        ad.failedToLoad.attach([this](const std::string& m) { said.push_back("failed: " + m); });
        ad.opened.attach([this] { said.push_back("opened"); });
        ad.closed.attach([this] { said.push_back("closed"); });
        ad.failedToShow.attach([this](const std::string& m) { said.push_back("failed to show: " + m); });
        // The amount is cut to a whole number for the text, so 10.0 reads "rewarded 10 coins".
        ad.rewarded.attach([this](double amount, const std::string& kind) {
            said.push_back("rewarded " + std::to_string(static_cast<int>(amount)) + " " + kind);
        });
        return said;
    }
    World world;
    std::vector<std::string> said;
};

TEST_F(AdNetworksTest, ALoadAnswersAfterItsLatencyAndASecondRequestJoinsIt) {
    auto ad = ads().primary.create(AdFormat::Interstitial, "unit");
    watch(*ad);
    ad->load();
    ad->load();
    EXPECT_TRUE(said.empty()) << "never inside the call";
    // 0.45 s is just short of the latency of 0.5 and 0.55 s just past it, which pins the answer
    // between the two.
    world.advance(0.45);
    EXPECT_TRUE(said.empty());
    world.advance(0.1);
    EXPECT_EQ(said, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad->isLoaded());
    // Two calls, one request: the second found the first still on its way.
    EXPECT_EQ(ads().counts(AdFormat::Interstitial).requested, 1);
}

TEST_F(AdNetworksTest, ALoadFailsWithItsReason) {
    struct Case {
        const char* name;
        std::string unit;
        float fill;
        bool online;
        const char* said;
    };
    for (const Case& c : {Case{"no fill", "unit", 0, true, "failed: No fill"},
                          Case{"offline", "unit", 1, false, "failed: Network error"},
                          Case{"no ad unit id", "", 1, true, "failed: the ad unit id is empty"}}) {
        // All the ads write into the same list, so it is emptied for each case. The second that
        // follows outlasts the latency, and no answer spills into the next case.
        said.clear();
        ads().primary.simulation.fillRate = c.fill;
        // Set in each case, since the offline one would leave the network down for the next.
        network(world).setOnline(c.online);
        auto ad = ads().primary.create(AdFormat::Interstitial, c.unit);
        watch(*ad);
        ad->load();
        world.advance(1);
        EXPECT_EQ(said, (std::vector<std::string>{c.said})) << c.name;
        EXPECT_FALSE(ad->isLoaded()) << c.name;
    }
    // Counted over all three cases: no fill and no connection are ordinary outcomes and log no
    // warning.
    EXPECT_EQ(world.log().count(LogLevel::Warning), 1u) << "an empty ad unit id is a settings fault, named once per load";
}

TEST_F(AdNetworksTest, AnInterstitialOpensClosesAndIsUsedUp) {
    ads().primary.simulation.showSeconds = 5;
    auto ad = ads().primary.create(AdFormat::Interstitial, "unit");
    watch(*ad);
    ad->show();
    world.advance(1);
    EXPECT_TRUE(said.empty()) << "nothing to show before it has loaded";
    ad->load();
    world.advance(1);
    ad->show();
    // The ad is spent in the call itself, before its opened event has been delivered.
    EXPECT_FALSE(ad->isLoaded());
    // The event waits in the queue until the world runs a frame.
    world.step();
    EXPECT_EQ(said.back(), "opened");
    world.advance(5);
    EXPECT_EQ(said, (std::vector<std::string>{"loaded", "opened", "closed"}));
    EXPECT_EQ(ads().counts(AdFormat::Interstitial).shown, 1);
}

TEST_F(AdNetworksTest, ARewardedVideoEndsAsTheSettingsSay) {
    struct Case {
        RewardedShowResult result;
        std::vector<std::string> said;
    };
    // The reward comes after the opening and before the closing. A video that fails is never
    // opened, so it has no closing either.
    for (const Case& c : {Case{RewardedShowResult::Rewarded, {"loaded", "opened", "rewarded 10 coins", "closed"}},
                          Case{RewardedShowResult::Closed, {"loaded", "opened", "closed"}},
                          Case{RewardedShowResult::Failed, {"loaded", "failed to show: the video could not be shown"}}}) {
        said.clear();
        ads().primary.simulation.rewardedResult = c.result;
        auto ad = ads().primary.create(AdFormat::Rewarded, "unit");
        watch(*ad);
        ad->load();
        world.advance(1);
        ad->show();
        // Long enough for the video to play to its end and deliver what it has to say.
        world.advance(10);
        EXPECT_EQ(said, c.said);
    }
}

TEST_F(AdNetworksTest, ABannerLoadsHiddenAndIsUpOnlyWhenShown) {
    auto banner = ads().primary.create(AdFormat::Banner, "unit");
    banner->load();
    world.advance(1);
    EXPECT_EQ(ads().visible(AdFormat::Banner), 0);
    banner->show();
    // A banner is up as soon as show() returns, with no frame between.
    EXPECT_EQ(ads().visible(AdFormat::Banner), 1);
    banner->hide();
    EXPECT_EQ(ads().visible(AdFormat::Banner), 0);
    banner->destroy();
    banner->show();
    EXPECT_EQ(ads().visible(AdFormat::Banner), 0) << "a destroyed view shows nothing";
    // Only the first show counts; the one after destroy() adds nothing.
    EXPECT_EQ(ads().counts(AdFormat::Banner).shown, 1);
}

TEST_F(AdNetworksTest, TheVideoNetworkStartsOnceWithAFiveDigitGameIdWhileOnline) {
    struct Case {
        const char* name;
        std::string gameId;
        bool online;
        bool ok;
    };
    // The good id comes last because a started network ignores later starts; the refused cases
    // before it must leave the network unstarted. "4O817" has five characters, but the second is a
    // letter.
    for (const Case& c : {Case{"offline", "40817", false, false}, Case{"a four-digit id", "4081", true, false},
                          Case{"letters", "4O817", true, false}, Case{"a good id", "40817", true, true}}) {
        network(world).setOnline(c.online);
        // Starts empty, so a callback that never came is told apart from one that said no. The
        // callback writes to it by reference, so the answer has to arrive before this round ends.
        std::optional<bool> answer;
        ads().video.initialize(c.gameId, false, [&](bool ok, const std::string&) { answer = ok; });
        world.advance(1);
        EXPECT_EQ(answer, c.ok) << c.name;
    }
    std::optional<bool> again;
    ads().video.initialize("40817", false, [&](bool ok, const std::string&) { again = ok; });
    world.advance(1);
    // Tests that the optional is still empty: the second start is not even answered.
    EXPECT_FALSE(again) << "a started network ignores another start";
}

TEST_F(AdNetworksTest, VideosAreReadyByPlacementAndRefillAfterTheyPlay) {
    ads().video.simulation.placements = {"video", "rewardedVideo"};
    ads().video.simulation.defaultPlacement = "rewardedVideo";
    ads().video.simulation.showSeconds = 3;
    EXPECT_FALSE(ads().video.isReady("video")) << "nothing before the start";
    ads().video.initialize("40817", false, [](bool, const std::string&) {});
    world.advance(2);
    EXPECT_TRUE(ads().video.isReady("video"));
    std::optional<VideoShowResult> result;
    ads().video.show("", [&](VideoShowResult r) { result = r; });
    // The placement is noted at once, while the result arrives only when the video has played.
    EXPECT_EQ(ads().video.shownPlacements(), (std::vector<std::string>{"rewardedVideo"})) << "\"\" is the default placement";
    EXPECT_FALSE(ads().video.isReady(""));
    // Just past the 3 s the video is set to run.
    world.advance(3.1);
    EXPECT_EQ(result, VideoShowResult::Finished);
    world.advance(1);
    EXPECT_TRUE(ads().video.isReady("")) << "refilled after it played";
    // The result still holds Finished from the video before, so it must be overwritten to read
    // Failed.
    ads().video.show("nowhere", [&](VideoShowResult r) { result = r; });
    world.step();
    EXPECT_EQ(result, VideoShowResult::Failed) << "a placement with no video fails";
}

TEST(AdNetworksRandomTest, TheNetworksDrawFromTheirOwnStreamOfTheSeed) {
    // Plays the same seed with or without ads and returns two numbers: how many loads were filled,
    // and the next number the game itself would draw.
    auto run = [](bool withAds) {
        WorldSettings settings;
        settings.seed = 7;
        World world(std::move(settings));
        if (withAds) {
            // At a rate of one half each fill is a matter of chance, so the network has to draw
            // random numbers.
            adNetworks(world).primary.simulation.fillRate = 0.5f;
            auto ad = adNetworks(world).primary.create(AdFormat::Interstitial, "unit");
            for (int i = 0; i < 20; ++i) {
                ad->load();
                world.advance(1);
            }
            return std::vector<std::uint32_t>{static_cast<std::uint32_t>(adNetworks(world).counts(AdFormat::Interstitial).loaded),
                                              world.random().next()};
        }
        // The 0 only holds the place of the fill count, so that the game's draw is at index 1 in
        // both kinds of run.
        return std::vector<std::uint32_t>{0, world.random().next()};
    };
    const auto with = run(true), again = run(true), without = run(false);
    EXPECT_EQ(with, again) << "the same seed, the same fills";
    EXPECT_EQ(with[1], without[1]) << "the game's own draws are untouched";
    // Neither none nor all of the 20 loads were filled, which shows that chance did decide; the
    // fixed seed keeps the count the same from run to run.
    EXPECT_GT(with[0], 0u);
    EXPECT_LT(with[0], 20u);
}

}  // namespace
}  // namespace frost::testing
