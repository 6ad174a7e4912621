// The ads facade: its probe loop, what a probe that finds the internet asks
// for, the interstitial slots and their alternation, the big banner and the
// five analytics events, on the persistent ads object.

#include "platform/services/services_settings.h"
#include "services_fixture.h"

namespace {

using frost::AdFormat;
using frost::PingAnswer;

// Only log lines are counted, one for each probe that found the internet. With probes at 0, 10, 20
// and 30 seconds, 30.3 seconds gives four; the extra 0.3 leaves time for the last answer.
TEST_F(ServicesTest, TheProbeRunsAtStartAndEveryTenSecondsOfGameTime) {
    struct Case {
        float timeScale;
        double realSeconds;
        int probes;
    };
    // (at 0.2, ten seconds of game time take fifty)
    for (const Case c : {Case{1, 9.8, 1}, Case{1, 10.3, 2}, Case{1, 30.3, 4}, Case{0, 60, 1}, Case{0.2f, 49, 1},
                         Case{0.2f, 50.5, 2}}) {
        // A world of its own for each case starts the log, the clock and the time scale afresh.
        testing_support::GameWorld fresh;
        fresh.loadScene("AdsTestScene");
        fresh.step();
        // The first probe answers at normal speed before the time scale changes, so the case with
        // scale 0 also starts from one logged probe.
        fresh.advance(0.1);
        ASSERT_EQ(testing_support::logged(fresh, "Net available"), 1) << "the first probe, at start";
        fresh.time().setTimeScale(c.timeScale);
        // The 0.1 s already played is taken off. At scale 0.2, 49 s gives 0.1 + 48.9 * 0.2 = 9.88
        // s of game time, just short of the second probe, and 50.5 s gives 0.1 + 50.4 * 0.2 =
        // 10.18 s, just past it.
        fresh.advance(c.realSeconds - 0.1);
        EXPECT_EQ(testing_support::logged(fresh, "Net available"), c.probes)
            << "time scale " << c.timeScale << ", " << c.realSeconds << " s";
    }
}

TEST_F(ServicesTest, OnlyAReplyOf1To179MillisecondsWithinTheTimeOutIsOnline) {
    struct Case {
        const char* name;
        PingAnswer answer;
        bool online;
    };
    // The cases stand on both sides of each limit: 0 and 1, 179 and 180. The failed ping and the
    // missing reply reach the offline result without a usable time.
    for (const Case& c : {Case{"0 ms", {PingAnswer::Reply, 0}, false}, Case{"1 ms", {PingAnswer::Reply, 1}, true},
                          Case{"179 ms", {PingAnswer::Reply, 179}, true}, Case{"180 ms", {PingAnswer::Reply, 180}, false},
                          Case{"a failed ping", {PingAnswer::Fail, -1}, false},
                          Case{"a reply after the time-out", {PingAnswer::Reply, 1200}, false},
                          Case{"no reply within 1 s", {PingAnswer::None, 0}, false}}) {
        testing_support::GameWorld fresh;
        // The answer is set before the scene loads because the first probe goes out at start.
        frost::network(fresh).setPingAnswer(c.answer);
        fresh.loadScene("AdsTestScene");
        fresh.step();
        // 1.5 s outlasts the one-second time-out but ends well before the second probe, so exactly
        // one result line is expected.
        fresh.advance(1.5);
        auto& f = *fresh.findObjectOfType<AdsCallingManager>();
        EXPECT_EQ(f.GlobalPingFlag, c.online) << c.name;
        EXPECT_EQ(testing_support::logged(fresh, c.online ? "Net available" : "Net no available"), 1) << c.name;
        // The busy flag has to be cleared after each kind of outcome, since a probe asked for
        // while it is set is dropped.
        EXPECT_FALSE(f.cic->busy) << c.name;
    }
}

TEST_F(ServicesTest, TheFirstOnlineProbeRequestsEveryAdAndEachBannerOnlyOnce) {
    ads().primary.simulation.fillRate = 0;  // nothing fills: the interstitial is asked for again, the banners never
    load("AdsTestScene");
    play(0.1);
    EXPECT_EQ(counts(AdFormat::Interstitial).requested, 1);
    EXPECT_EQ(counts(AdFormat::Banner).requested, 1);
    EXPECT_EQ(counts(AdFormat::BigBanner).requested, 1);
    EXPECT_TRUE(video().isinitialized);
    EXPECT_TRUE(primary().isbannerenabled) << "set after the request, whatever it brings";
    // The probes at 10, 20 and 30 s fall in this stretch and add three interstitial requests to
    // the first. The banners' flags were set by the first request, so their counts stay at 1.
    play(31);
    EXPECT_EQ(counts(AdFormat::Interstitial).requested, 4) << "each probe asks again after a failure";
    EXPECT_EQ(counts(AdFormat::Banner).requested, 1);
    EXPECT_EQ(counts(AdFormat::BigBanner).requested, 1);
}

// If the handlers were attached again with each request, the four failures would be heard 1, 2, 3
// and 4 times, ten lines in place of four.
TEST_F(ServicesTest, HandlersAreAttachedOncePerAdSoEachFailureIsHeardOnce) {
    ads().primary.simulation.fillRate = 0;
    load("AdsTestScene");
    play(31);  // four probes, four requests, four failures
    EXPECT_EQ(logged("HandleInterstitialFailedToLoad event received with message: No fill"), 4);
    EXPECT_EQ(logged("HandleFailedToReceiveAd event received"), 2) << "the two banners, once each";
}

TEST_F(ServicesTest, SlotsAlternateBetweenTheNetworksAcrossSceneLoadsAndWithinAFrame) {
    load("AdsTestScene");
    play(3);  // online, an interstitial loaded, the video network ready
    facade().showAdds();
    // The turn has to outlive the scene change, which it does because the facade sits on the
    // persistent object. The three calls that follow have no frame between them, so the turn must
    // change in the call itself and not in a later update.
    load("MainMenu");
    facade().showAdds();
    facade().showAdds();
    facade().showAdds();
    std::vector<std::string> leaders;
    // The prefix is 19 characters long and substr drops 23, so four more characters of the log
    // line are cut before the network's name. The number has to change with the wording of that
    // line.
    for (const auto& line : world.log().lines())
        if (line.message.starts_with("interstitial slot: ")) leaders.push_back(line.message.substr(23));
    EXPECT_EQ(leaders, (std::vector<std::string>{"primary network leads", "video network leads",
                                                 "primary network leads", "video network leads"}));
    // Four slots are two full rounds of the alternation, which leave the counter at 0.
    EXPECT_EQ(facade().addnum, 0);
}

TEST_F(ServicesTest, ASlotBeforeTheFirstProbeHasAnsweredShowsNothing) {
    load("AdsTestScene");
    // Loading the scene sends the first probe but does not bring its answer, so the flag is still
    // false when the slot comes.
    EXPECT_FALSE(facade().GlobalPingFlag);
    facade().showAdds();
    // In these ten seconds the probe answers and an interstitial can load. That nothing is shown
    // means an early slot is dropped, not kept for later.
    play(10);
    EXPECT_EQ(counts(AdFormat::Interstitial).shown, 0);
    EXPECT_EQ(counts(AdFormat::Video).shown, 0) << "the video network cannot be ready before it has started";
    EXPECT_EQ(logged("interstitial slot: "), 0);
}

TEST_F(ServicesTest, OfflineAnInterstitialLoadedEarlierIsStillShown) {
    load("AdsTestScene");
    play(3);
    ASSERT_TRUE(primary().haveInterstitial());
    net().setOnline(false);
    // This takes the clock from 3 to 13 s, past the probe at 10 s that notices the lost
    // connection. The loaded interstitial is then shown although GlobalPingFlag is false.
    play(10);
    ASSERT_FALSE(facade().GlobalPingFlag);
    facade().showAdds();
    EXPECT_EQ(counts(AdFormat::Interstitial).shown, 1);
}

TEST_F(ServicesTest, ANewInterstitialIsLoadedWithinTenSecondsAfterOneCloses) {
    ads().primary.simulation.showSeconds = 5;
    load("AdsTestScene");
    play(3);
    facade().showAdds();
    // The interstitial opened at 3 s stays up for 5 s, so 5.1 s ends just after it closes. Closing
    // clears the request flag, and that lets the next probe ask for another.
    play(5.1);
    EXPECT_EQ(logged("HandleInterstitialClosed event received"), 1);
    EXPECT_FALSE(primary().isINterstitalrequested);
    play(10 + 1);  // the next probe, then the load's latency
    EXPECT_TRUE(primary().haveInterstitial());
    EXPECT_EQ(counts(AdFormat::Interstitial).loaded, 2);
}

TEST_F(ServicesTest, TheBigBannerBeforeAndAfterItLoadsAndAfterItIsDestroyed) {
    load("AdsTestScene");
    // This early call is not remembered: when the banner loads later it is hidden, not shown.
    facade().ShowBigBanner();
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 0) << "nothing before it has loaded";
    play(2);
    EXPECT_TRUE(bigBanner().BigBannerAvailableForHide);
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 0) << "hidden as soon as it has loaded";
    facade().ShowBigBanner();
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 1);
    facade().HideBigBanner();
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 0);
    // The banner is put back on screen first, so the count of 0 after the destroy shows that
    // destroying also takes it down.
    facade().ShowBigBanner();
    facade().DestoryBigBanner();
    EXPECT_TRUE(bigBanner().Isbigbannerdestroy);
    EXPECT_FALSE(bigBanner().BigBannerAvailableForHide);
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 0);
    facade().ShowBigBanner();
    facade().DestoryBigBanner();  // a second destroy does nothing
    EXPECT_EQ(ads().visible(AdFormat::BigBanner), 0);
    // Two more probes run in these 20 seconds. Neither asks for the destroyed banner again, so the
    // count stays at the one request made at the start.
    play(20);
    EXPECT_EQ(counts(AdFormat::BigBanner).requested, 1) << "never asked for again";
}

TEST_F(ServicesTest, TheFiveEventsCarryTheLevelNumberAsTheGameSendsThem) {
    load("AdsTestScene");
    facade().LevelStart(4);
    facade().LevelWinAnalytics(4);
    facade().LevelFailAnalytics(5);
    facade().Onpausepressed(6);
    facade().backToHome(7);
    const auto& events = frost::analytics(world).events();
    // The loop below indexes events by the expected list, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(events.size(), 5u);
    // The first three events carry the level as a parameter, under a different key each. The last
    // two put it in the event's name and send an empty object, so Onpausepressed(6) becomes
    // "pausepressed__level_6" with no parameters.
    const std::vector<std::pair<std::string, frost::Json>> expected{{"mode_1_s", {{"level_no_", 4}}},
                                                                    {"mode_1_win", {{"level_no_win", 4}}},
                                                                    {"mode_1_fail", {{"level_no_fail", 5}}},
                                                                    {"pausepressed__level_6", frost::Json::object()},
                                                                    {"back_home__level_7", frost::Json::object()}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].first);
        EXPECT_EQ(events[i].parameters, expected[i].second) << events[i].name;
        EXPECT_EQ(events[i].scene, "AdsTestScene");
    }
}

TEST_F(ServicesTest, TheAnalyticsStartUpWaitsForTheDependencyCheck) {
    // Set before the scene loads, because the dependency check starts with it.
    frost::analytics(world).simulation.dependencies = frost::DependencyStatus::UnavailableMissing;
    load("AdsTestScene");  // the check answers through the frame's queue
    EXPECT_EQ(logged("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(frost::analytics(world).collecting());
    facade().LevelStart(1);
    EXPECT_EQ(frost::analytics(world).count("mode_1_s"), 1) << "events go out all the same";
}

TEST_F(ServicesTest, ASecondAdsObjectSwitchesItselfOffAndTheFirstKeepsProbing) {
    load("MainMenu");
    // The reference is taken before the second scene loads, so the checks below can tell the first
    // object from a copy that replaced it.
    const frost::Ref<AdsCallingManager> first(&facade());
    play(5);
    load("GamePlay");
    play(6);
    EXPECT_EQ(world.findObjectsOfType<AdsCallingManager>().size(), 1u);
    EXPECT_EQ(&facade(), first.get()) << "the first one lives on";
    EXPECT_TRUE(first->gameObject().isPersistent());
    EXPECT_EQ(world.findObjectsNamed("Ads").size(), 1u) << "the copy is gone";
    // After 5 + 6 = 11 s the first object has probed at 0 and 10 s. A loop started by the copy at
    // 5 s would have added a third line.
    EXPECT_EQ(logged("Net available"), 2) << "one loop: the copy never started its own";
    EXPECT_EQ(first->AdsInstance.get(), first.get());
}

TEST_F(ServicesTest, AFailedVideoNetworkStartIsTriedAgainByALaterProbe) {
    load("AdsTestScene");
    play(0.2);  // the first probe answered: the start is under way
    // The flag goes up when the start begins, not when it succeeds. The failure has to clear it
    // again, or no later probe would try the start once more.
    ASSERT_TRUE(video().isinitialized);
    net().setOnline(false);  // it fails
    play(2);
    EXPECT_FALSE(video().isinitialized);
    EXPECT_EQ(logged("video ads network failed to initialise: the network is unreachable"), 1);
    net().setOnline(true);
    // The clock goes from 2.2 to 12.2 s, past the probe at 10 s, which finds the network again and
    // logs the second start.
    play(10);
    EXPECT_TRUE(ads().video.initialized()) << "the next online probe started it";
    EXPECT_EQ(logged("initialising the video ads network"), 2);
}

TEST_F(ServicesTest, AProbeWhoseSequenceIsStoppedClearsBusyAndTheLoopGoesOn) {
    // With no answer coming, the probe is still waiting when load returns, so it can be stopped
    // halfway.
    net().setPingAnswer({PingAnswer::None, 0});
    load("AdsTestScene");
    AdsCallingManager& ads = facade();
    ASSERT_TRUE(ads.cic->busy);
    ads.gameObject().setActive(false);  // the probe's sequence stops with its object
    EXPECT_FALSE(ads.cic->busy);
    // The stopped probe is still reported as offline, and one frame is enough for that line to be
    // in the log.
    world.step();
    EXPECT_EQ(logged("Net no available"), 1);
    ads.gameObject().setActive(true);
    net().setPingAnswer({PingAnswer::Reply, 40});
    play(10.2);
    EXPECT_EQ(logged("Net available"), 1) << "the next probe ran";
}

TEST_F(ServicesTest, ALateAnswerToAStoppedProbeIsNotTakenByTheNextOne) {
    net().setPingAnswer({PingAnswer::Reply, 100});
    load("AdsTestScene");
    AdsCallingManager& ads = facade();
    ads.gameObject().setActive(false);  // the first probe stops with its ping out
    // Stopping the probe cleared the busy flag; otherwise the call to CheckInternetConnection
    // below would be dropped and the count would stay 0.
    ads.gameObject().setActive(true);
    net().setPingAnswer({PingAnswer::None, 0});
    // The start values differ from the expected result, and the count shows whether the callback
    // ran once, twice or not at all. Had the old ping's reply been taken, the result would be
    // online with 100 ms.
    struct Answer {
        int count = 0;
        bool online = true;
        int ping = 0;
    } answer;
    ads.cic->CheckInternetConnection([&](bool online, int ping) { answer = {answer.count + 1, online, ping}; });
    play(2);  // the first ping's 100 ms answer comes while the second probe waits
    EXPECT_EQ(answer.count, 1);
    EXPECT_FALSE(answer.online) << "the second ping never answers: it timed out";
    EXPECT_EQ(answer.ping, -1);
}

TEST_F(ServicesTest, AProbeAskedForWhileOneRunsIsDroppedWithoutAnAnswer) {
    net().setPingAnswer({PingAnswer::None, 0});
    load("AdsTestScene");
    int answers = 0;
    // The probe sent at start still holds the busy flag, so this callback is never called, not
    // even with an offline result. A caller must not wait for it.
    facade().cic->CheckInternetConnection([&](bool, int) { ++answers; });
    play(2);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(logged("Net no available"), 1) << "the running probe answered for itself";
}

TEST_F(ServicesTest, AnEmptyAdUnitIdMakesThatLoadFailWithItsReason) {
    // The id is cleared before the load, as the first online probe already requests the
    // interstitial. The reason then shows up twice in the log: in the facade's handler and in the
    // network's own line.
    frost::ServicesConfig::of(world).settings.adUnits.interstitial.clear();
    load("AdsTestScene");
    play(1);
    EXPECT_EQ(logged("HandleInterstitialFailedToLoad event received with message: the ad unit id is empty"), 1);
    EXPECT_EQ(logged("primary ad network: the interstitial cannot load: the ad unit id is empty"), 1);
}

}  // namespace
