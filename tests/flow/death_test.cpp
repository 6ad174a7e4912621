// Death: the story level's failure and retry, the wasted banner, the
// free-play death panel and its paid revival, the scene reload, the reset.

#include "flow/game_play_hud.h"
#include "flow/player_references.h"
#include "progress/constants.h"
#include "support/story_fixture.h"
#include "platform/store/storage.h"

namespace {

using DeathTest = StoryTest;
using P = PlayerPrefLevelControllers;

TEST_F(DeathTest, AStoryFailureAtLevelSevenHidesTheBannerAndRetriesTheLevel) {
    finalPointLevel(7);
    startLevel(7);
    player().SetHealth(0);  // the death event shows the banner and fails the level
    EXPECT_TRUE(hud().wasted->activeSelf());
    // Levels are stored from 0 and reported from 1, so level 7 appears as 8.
    EXPECT_EQ(logged("AdsCallingManager.LevelFailAnalytics(8)"), 1);
    EXPECT_EQ(logged("AdsCallingManager.showAdds"), 2) << "one of the failure, one of the retry";
    // The checks bracket two moments counted from the death: the banner hides at 2 s (seen at 1.95
    // and 2.05) and the level reloads at 4 s (seen at 3.95 and 4.05).
    play(1.95);
    EXPECT_TRUE(hud().wasted->activeSelf());
    play(0.1);
    EXPECT_FALSE(hud().wasted->activeSelf()) << "the banner goes after 2 seconds";
    play(1.9);
    EXPECT_FALSE(reloaded());
    play(0.1);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(P::GetCurrentLevel(), 7);
}

TEST_F(DeathTest, ALevelThatHasEndedIgnoresLaterFailuresAndSendsNothing) {
    // A level can end by completion or by failure, and a failure that comes after either must be
    // ignored.
    for (const bool completedFirst : {true, false}) {
        SCOPED_TRACE(completedFirst ? "completed, then failed" : "failed twice");
        finalPointLevel(4);
        startLevel(4);
        if (completedFirst)
            level().FinalPositionArrived();
        else
            hud().LevelFailed();
        // Log counts carry over from one pass of the loop to the next, so the checks compare with
        // the counts taken here and not with fixed numbers.
        const int ads = logged("AdsCallingManager.showAdds");
        const int failures = logged("AdsCallingManager.LevelFailAnalytics");
        const char* ignored = "GamePlayHud.LevelFailed: level 5 has already ended; ignored";
        const int warnings = logged(ignored);
        hud().LevelFailed();
        EXPECT_EQ(logged("AdsCallingManager.showAdds"), ads);
        EXPECT_EQ(logged("AdsCallingManager.LevelFailAnalytics"), failures);
        EXPECT_EQ(logged(ignored), warnings + 1);
        // Past the 4 s after which a failed level reloads. The first ending alone decides the
        // stored level: 5 after the completion, still 4 after the failure.
        play(4.1);
        EXPECT_EQ(P::GetCurrentLevel(), completedFirst ? 5 : 4);
    }
}

TEST_F(DeathTest, TheBannerInTheStoryAsksForNoAdvertisement) {
    finalPointLevel(2);
    startLevel(2);
    // Shows the banner directly, without a death, so a request for an advertisement could come
    // only from the banner itself.
    hud().WastedSetActive();
    EXPECT_TRUE(hud().wasted->activeSelf());
    EXPECT_EQ(logged("AdsCallingManager.showAdds"), 0);
}

TEST_F(DeathTest, AMissingBannerIsLoggedWhenItShouldHide) {
    finalPointLevel(2);
    startLevel(2);
    // The short play after this lets the removal take effect. LevelFailed must then run without a
    // banner, and the gap is logged only when the hiding falls due 2 s later.
    world.destroy(*hud().wasted);
    play(0.1);
    hud().LevelFailed();
    play(2.1);
    EXPECT_EQ(logged("WastedNull"), 1);
}

class FreePlayDeathTest : public StoryTest {
protected:
    void SetUp() override {
        // The kills at the start are the baseline of the session, so 40 has to be stored before
        // the scene starts and 43 after it: 43 - 40 = 3 kills in this session.
        P::SetTotalKills(40);
        startLevel(0, "FreePlay");
        P::SetTotalKills(43);
    }
    // The panel is reached as the parent of the wasted text, so moving that text in the scene
    // breaks these tests.
    frost::GameObject& revivePanel() { return *hud().wastedText->parent(); }
};

TEST_F(FreePlayDeathTest, TheDeathPanelShowsTheSessionsKillsAndAllKills) {
    player().SetHealth(0);
    EXPECT_TRUE(hud().freePlayModeLevelFail->activeSelf());
    EXPECT_FALSE(hud().wasted->activeSelf());
    EXPECT_EQ(hud().sessionKillsFailed->text, "3");
    EXPECT_EQ(hud().totalKillsFailed->text, "43");
    EXPECT_EQ(hud().sessionTimeFailed->text, "0 m");
    EXPECT_EQ(logged("AdsCallingManager.showAdds"), 1) << "the banner in free play asks for an interstitial";
}

TEST_F(FreePlayDeathTest, RevivalAtFiveHundredCoinsPaysAndAtFourNinetyNineIsRefused) {
    auto& registry = *world.findObjectOfType<PlayerReferences>();
    auto& controller = *registry.player->getComponent<kits::PlayerController>();
    P::SetCoinsCount(500);
    controller.SetHealth(0);
    // The argument is the price. A balance equal to it is enough, and it is spent down to 0.
    hud().ResumeFreePlayMode(500);
    EXPECT_EQ(P::GetCoinsCount(), 0);
    EXPECT_EQ(controller.health, controller.maxHealth);
    EXPECT_FALSE(controller.isDead);
    EXPECT_FALSE(revivePanel().activeSelf());

    P::SetCoinsCount(499);
    controller.SetHealth(0);
    // The second death must open the panel again; otherwise the check that a refusal leaves it
    // open would prove nothing.
    ASSERT_TRUE(revivePanel().activeSelf());
    hud().ResumeFreePlayMode(500);
    EXPECT_EQ(P::GetCoinsCount(), 499);
    EXPECT_TRUE(revivePanel().activeSelf()) << "the panel stays open";
    EXPECT_EQ(hud().wastedText->getComponent<frost::TextLabel>()->text, "You Don't Have enough Coins! Click on 'NO!' ");
    EXPECT_TRUE(controller.isDead);
}

TEST_F(FreePlayDeathTest, FailingWithoutALevelWarnsAndDoesTheRest) {
    // Free play has no level object, yet the failure must still report level 0 as 1 and hide the
    // banner after its 2 s.
    hud().LevelFailed();
    EXPECT_EQ(logged("the scene has no level to fail"), 1);
    EXPECT_EQ(logged("AdsCallingManager.LevelFailAnalytics(1)"), 1);
    play(2.1);
    EXPECT_FALSE(hud().wasted->activeSelf());
}

TEST_F(FreePlayDeathTest, ResetWithoutASaveManagerStillClearsTheInventoryAndPlayer) {
    // Item records live in the preferences and the player's health in the save file. Both are
    // filled, so the test shows that the reset reaches both stores without a save manager.
    prefs(world).setInt("ItemId0", 1);
    prefs(world).setInt("ItemAmount0", 1);
    saveFile(world).saveFloat(Constants::PlayerCurrentHealth, 50);
    hud().ClearPlayPrefs();
    EXPECT_EQ(logged("this scene has no save manager"), 1);
    EXPECT_FALSE(prefs(world).hasKey("ItemId0"));
    EXPECT_FALSE(saveFile(world).exists(Constants::PlayerCurrentHealth));
    EXPECT_EQ(P::GetLastLevel(), -1);
}

TEST_F(DeathTest, ResetReturnsTheStoryToItsStart) {
    finalPointLevel(4);
    startLevel(4);
    // Moves the stored level off its starting value, so the reset has progress to undo.
    P::IncreaseLevel();
    hud().ClearPlayPrefs();
    EXPECT_EQ(P::GetCurrentLevel(), 0);
    EXPECT_EQ(P::GetLastLevel(), -1);
    // No key may remain, so the 0 and -1 read above are what the getters return when nothing is
    // stored.
    EXPECT_TRUE(prefs(world).values().empty());
}

TEST_F(DeathTest, TheSceneReloadLoadsTheActiveScene) {
    startLevel(0, "FreePlay");
    // The reload does not finish within the call; the short play gives it time to complete.
    hud().LoadCurrentSceneAsync();
    play(0.05);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(world.activeSceneName(), "FreePlay");
}

}  // namespace
