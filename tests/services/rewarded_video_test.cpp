// The video wrappers: the rewarded video's presses, the second network's
// start and placements, and that no video pays the player anything.

#include "platform/ui/button.h"
#include "progress/player_pref_level_controllers.h"
#include "services/primary_rewarded_ads.h"
#include "services_fixture.h"

namespace {

using frost::AdFormat;

TEST_F(ServicesTest, TheFirstPressOnlyRequestsARewardedVideoALaterOneShowsIt) {
    load("AdsTestScene");
    auto& rewarded = *world.findObjectOfType<PrimaryRewardedAds>();
    // Read before any press, so the comparison after the video covers the whole course of request,
    // show and reward.
    const int coins = PlayerPrefLevelControllers::GetCoinsCount();
    rewarded.ShowRewardedAds();
    play(1);
    // One second after the first press nothing has been shown; only the request flag is set, and
    // that flag is what lets the next press show the video.
    EXPECT_EQ(counts(AdFormat::Rewarded).shown, 0);
    EXPECT_TRUE(rewarded.isRwdAdsRequested);
    rewarded.ShowRewardedAds();
    // Six seconds are enough for the video to open, reward and close, each logged once. Afterwards
    // the flag is down again, so the third press below starts over with a request.
    play(6);
    EXPECT_EQ(counts(AdFormat::Rewarded).shown, 1);
    EXPECT_EQ(logged("HandleRewardedAdOpening event received"), 1);
    EXPECT_EQ(logged("HandleRewardedAdRewarded event received for 10 coins"), 1);
    EXPECT_EQ(logged("HandleRewardedAdClosed event received"), 1);
    EXPECT_FALSE(rewarded.isRwdAdsRequested);
    EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), coins) << "the reward is only logged";
    rewarded.ShowRewardedAds();
    play(1);
    EXPECT_EQ(counts(AdFormat::Rewarded).shown, 1) << "used up: the next press requests again";
}

TEST_F(ServicesTest, BeforeTheFirstOnlineProbeNoVideoIsReadyAndTheNetworkIsNotStarted) {
    load("AdsTestScene");
    // load() runs a single frame and no play() follows, so the connection check has not yet
    // succeeded. Asking for a video tries to start the network again and logs a second refusal,
    // which is why the question must come before the count.
    EXPECT_FALSE(video().haveVideoAdd());
    EXPECT_FALSE(video().isinitialized);
    EXPECT_EQ(logged("video ads network not initialised: the connection check failed"), 2)
        << "once at creation, once for the question";
}

TEST_F(ServicesTest, AVideoOfTheEmptyPlacementIsTheNetworksDefault) {
    ads().video.simulation.placements = {"video", "rewardedVideo"};
    // The default is the second name in the list, so a choice of simply the first placement would
    // show up as "video" twice in the result.
    ads().video.simulation.defaultPlacement = "rewardedVideo";
    load("AdsTestScene");
    // The network starts only after a successful connection check, so the videos are asked for
    // after some seconds of play.
    play(4);
    video().ShowAd("");
    video().ShowAd("video");
    EXPECT_EQ(ads().video.shownPlacements(), (std::vector<std::string>{"rewardedVideo", "video"}));
}

TEST_F(ServicesTest, AVideosResultIsOnlyLogged) {
    struct Case {
        frost::VideoShowResult result;
        const char* line;
    };
    for (const Case c : {Case{frost::VideoShowResult::Finished, "Ad Finished. Rewarding player..."},
                         Case{frost::VideoShowResult::Skipped, "Ad skipped. Son, I am dissapointed in you"},
                         Case{frost::VideoShowResult::Failed, "I swear this has never happened to me before"}}) {
        // Each case gets its own world, because the log is counted over a world's whole life. The
        // fixture's constructor sets up only its own world, so the fill rate is set here again,
        // before the scene loads.
        testing_support::GameWorld fresh;
        frost::adNetworks(fresh).video.simulation.fillRate = 1;
        frost::adNetworks(fresh).video.simulation.result = c.result;
        fresh.loadScene("AdsTestScene");
        fresh.step();
        fresh.advance(4);
        const int coins = PlayerPrefLevelControllers::GetCoinsCount();
        fresh.findObjectOfType<VideoAds>()->ShowAd("video");
        // The result is reported when the video ends, so time must pass before the log is counted.
        fresh.advance(20);
        EXPECT_EQ(testing_support::logged(fresh, c.line), 1) << c.line;
        EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), coins);
    }
}

TEST_F(ServicesTest, TheDevelopersSceneButtonsReachTheFacade) {
    load("AdsTestScene");
    play(3);
    // Pressing the scene's own buttons, instead of calling the facade, also checks how the scene
    // connects them. A missing button makes at(0) throw, which fails the test.
    for (const char* button : {"ShowAddsButton", "ShowBigBannerButton", "ShowRewardedAdButton"})
        world.findObjectsNamed(button).at(0)->getComponent<frost::Button>()->Press();
    EXPECT_EQ(counts(AdFormat::Interstitial).shown, 1);
    // Banners are checked by how many are visible now, so hiding brings the number from 1 back to
    // 0, whereas the interstitial is checked by its count of shows.
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 1);
    world.findObjectsNamed("HideBigBannerButton").at(0)->getComponent<frost::Button>()->Press();
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 0);
    world.findObjectsNamed("LoadGamePlayButton").at(0)->getComponent<frost::Button>()->Press();
    // The scene's name is checked one frame after the press, as the fixture's load() also steps
    // once after asking for a scene.
    world.step();
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
}

}  // namespace
