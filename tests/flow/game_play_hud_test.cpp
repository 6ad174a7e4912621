// The gameplay session: story and free-play starts, the pause statistics,
// the camera modes, the time scale and the fade.

#include "flow/game_play_hud.h"

#include <algorithm>
#include <cmath>

#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "kits/third_person_camera.h"
#include "progress/constants.h"
#include "support/story_fixture.h"
#include "platform/store/storage.h"

namespace {

TEST(SceneModeTest, FreePlayIsAnySceneWhoseNameHoldsFree) {
    EXPECT_TRUE(GamePlayHud::IsFreePlayScene("FreePlay"));
    // "WinterFree2" has the word in the middle, so the match is on any part of the name, not on
    // its start or on the whole name.
    EXPECT_TRUE(GamePlayHud::IsFreePlayScene("WinterFree2"));
    EXPECT_FALSE(GamePlayHud::IsFreePlayScene("GamePlay"));
    EXPECT_FALSE(GamePlayHud::IsFreePlayScene("freeroam")) << "the test is case-sensitive";
}

using SessionTest = StoryTest;

// Stored levels count from zero, while template names and the analytics count from one: stored
// level 4 is the template "Level05" and is reported as LevelStart(5). The level search expects
// exactly one controller, so the other levels' templates must not turn up as objects in the world.
TEST_F(SessionTest, StoryStartClonesTheStoredLevelAndReportsItOneBased) {
    startLevel(4);
    EXPECT_EQ(world.findObjectsOfType<LevelController>().size(), 1u);
    EXPECT_NE(level().gameObject().name().find("Level05"), std::string::npos);
    EXPECT_EQ(logged("AdsCallingManager.LevelStart(5)"), 1);
    EXPECT_EQ(world.findObjectsNamed("Cold Creek").size(), 1u) << "environments are cloned at creation";
}

// The level adds the stored records at 0.3 s; the session's restore at 0.5 s
// (after the first level, not for cut scenes) replaces the inventory with
// exactly the records and adds 100 health.
TEST_F(SessionTest, InventoryRestoreIsScheduledOnlyAfterTheFirstLevelAndNotForCutScenes) {
    struct Case {
        int level;
        bool cutScene;
        bool restores;
    };
    // The three rows are the first level, a later level as a cut scene, and a later level that is
    // played. Only the last gets the second restore: its amount goes from carried + 5 back to
    // exactly 5, and its health from 100 to 200.
    for (const Case c : {Case{0, false, false}, Case{3, true, false}, Case{3, false, true}}) {
        // Each case gets its own world, so the items, health and clock of one case cannot reach
        // the next.
        testing_support::GameWorld fresh;
        LevelController& l = levelTemplateOf(fresh, 3);
        l.dependOnCutScene = c.cutScene;
        // Thirty seconds outlast the 0.55 s watched here, so the cut scene cannot end and load
        // another scene between the checks.
        l.cutSceneTime = 30;
        // Level 0 takes the case's flag too. The first case must run without a cut scene, so that
        // only its being the first level can hold the restore back.
        levelTemplateOf(fresh, 0).dependOnCutScene =
            c.cutScene;
        prefs(fresh).setInt("ItemId0", 2);
        prefs(fresh).setInt("ItemAmount0", 5);
        // The records and the level number are stored before the scene loads, because the start
        // reads them.
        PlayerPrefLevelControllers::SetCurrentLevel(c.level);
        fresh.loadScene("GamePlay");
        fresh.step();
        auto& registry = *fresh.findObjectOfType<PlayerReferences>();
        auto& player = *registry.player->getComponent<kits::PlayerController>();
        auto& inventory = *registry.player->getComponent<kits::InventoryManager>();
        // Read after the first frame and before 0.3 s, this is what the player brings along
        // without the records. The later amounts are measured against it.
        const int carried = inventory.amountOf(2);
        // 0.35 s lies between the two restores at 0.3 s and 0.5 s. The further 0.2 s makes 0.55 s,
        // past the second, so each restore is seen by itself.
        fresh.advance(0.35);
        EXPECT_EQ(inventory.amountOf(2), carried + 5) << "the level's own load adds the records at 0.3 s";
        fresh.advance(0.2);
        EXPECT_EQ(inventory.amountOf(2), c.restores ? 5 : carried + 5) << "level " << c.level;
        EXPECT_EQ(player.health, c.restores ? 200 : 100) << "level " << c.level;
    }
}

TEST_F(SessionTest, TheFirstTimePointerShowsUntilThePlayerHasDismissedIt) {
    for (const int dismissed : {0, 1}) {
        prefs(world).setInt(Constants::FirstTimePlay, dismissed);
        startLevel(2);
        EXPECT_EQ(hud().PointingError->activeSelf(), dismissed == 0) << "FirstTimePlay " << dismissed;
    }
}

TEST_F(SessionTest, EveryStartStoresSwipeModeWhateverWasStored) {
    // Auto mode is stored first, so a 0 read back afterwards must have been written by the start.
    // The default of -1 in the read tells a missing key from a stored 0.
    prefs(world).setInt(Constants::CamMode, 1);
    finalPointLevel(1);
    startLevel(1);
    EXPECT_EQ(prefs(world).getInt(Constants::CamMode, -1), 0);
    auto& camera = *named("Main Camera").getComponent<kits::ThirdPersonCamera>();
    EXPECT_FALSE(camera.lockCamera);
    EXPECT_EQ(camera.rotationSmoothing, 6);
    EXPECT_TRUE(hud().SwipeMode->gameObject().activeSelf());
    EXPECT_FALSE(hud().AutoMode->gameObject().activeSelf());
}

TEST_F(SessionTest, SetCameraAppliesAutoModeAndIgnoresOtherModes) {
    finalPointLevel(1);
    startLevel(1);
    auto& camera = *named("Main Camera").getComponent<kits::ThirdPersonCamera>();
    // The mode is changed after the start, since the start itself goes back to swipe mode. Auto
    // mode locks the camera and lowers the smoothing from 6 to 1.
    hud().SetCamera(1);
    EXPECT_TRUE(camera.lockCamera);
    EXPECT_EQ(camera.rotationSmoothing, 1);
    EXPECT_TRUE(hud().AutoMode->gameObject().activeSelf());
    EXPECT_EQ(prefs(world).getInt(Constants::CamMode, -1), 0) << "SetCamera does not store the mode";
    // Mode 2 comes while auto mode is on, so the unchanged values show that an unknown mode leaves
    // the current one alone and does not fall back to swipe.
    hud().SetCamera(2);
    EXPECT_TRUE(camera.lockCamera);
    EXPECT_EQ(camera.rotationSmoothing, 1);
    EXPECT_TRUE(hud().AutoMode->gameObject().activeSelf());
}

TEST_F(SessionTest, PauseStatisticsCountThisSessionAndWholeMinutesOfTheGameClock) {
    // The total at the start is the session's baseline, so it has to be stored before startLevel:
    // 127 - 120 gives the 7 session kills.
    PlayerPrefLevelControllers::SetTotalKills(120);
    finalPointLevel(1);
    startLevel(1);
    PlayerPrefLevelControllers::SetTotalKills(127);
    hud().OnPauseMenuKillsUpdate();
    EXPECT_EQ(hud().sessionKills->text, "7");
    EXPECT_EQ(hud().totalKills->text, "127");
    EXPECT_EQ(hud().sessionTime->text, "0 m");
    // Advancing by the difference puts the clock at 59 s whatever the start has already used.
    // Minutes are cut, not rounded: 59 s shows 0, and 754 s, which is 12.57 minutes, shows 12.
    world.advance(59 - world.time().time());  // the clock counts from the world's creation
    hud().OnPauseMenuKillsUpdate();
    EXPECT_EQ(hud().sessionTime->text, "0 m");
    world.advance(754 - 59);
    hud().OnPauseMenuKillsUpdate();
    EXPECT_EQ(hud().sessionTime->text, "12 m");
}

TEST_F(SessionTest, TimeScaleZeroHoldsItsOwnReset) {
    finalPointLevel(1);
    startLevel(1);
    hud().SetTimeScale(0);
    world.advance(30);
    EXPECT_EQ(world.time().timeScale(), 0) << "the reset after 1 s waits for game time that never passes";
    // At half speed 1.9 s of real time is 0.95 s of game time, just short of the reset. The next
    // 0.2 s brings it to 1.05 s, just past it.
    hud().SetTimeScale(0.5f);
    world.advance(1.9);
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    world.advance(0.2);
    EXPECT_EQ(world.time().timeScale(), 1) << "1 s of game time at half speed";
}

TEST_F(SessionTest, FadeShowsFadeInForTwoSecondsThenFadeOutForTwo) {
    finalPointLevel(1);
    startLevel(1);
    frost::GameObject& in = *hud().fadeIn;
    frost::GameObject& out = *hud().fadeOut;
    hud().FadeInFadeOutFunc();
    EXPECT_TRUE(in.activeSelf());
    // The checks stand on both sides of each change: 1.95 s and 2.05 s around the switch at 2 s,
    // then 4.05 s, after the fade-out has ended at 4 s.
    world.advance(1.95);
    EXPECT_TRUE(in.activeSelf());
    EXPECT_FALSE(out.activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(in.activeSelf());
    EXPECT_TRUE(out.activeSelf());
    world.advance(2);
    EXPECT_FALSE(out.activeSelf());
}

TEST_F(SessionTest, AStoredLevelOutsideTheStoryStartsLevelZero) {
    // One value lies above the story's last level, 19, and one below its first. Both are logged,
    // start "Level01" and put 0 back in the store, so the next start finds a valid level.
    for (const int stored : {25, -1}) {
        testing_support::GameWorld fresh;
        PlayerPrefLevelControllers::SetCurrentLevel(stored);
        fresh.loadScene("GamePlay");
        fresh.step();
        EXPECT_TRUE(fresh.log().contains("CurrentLevel " + std::to_string(stored) + " is not a level of this scene"));
        ASSERT_NE(fresh.findObjectOfType<LevelController>(), nullptr);
        EXPECT_NE(fresh.findObjectOfType<LevelController>()->gameObject().name().find("Level01"), std::string::npos);
        EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 0);
    }
}

TEST_F(SessionTest, FreePlayStartsAtAStartPointWithoutALevel) {
    // A story level is passed along with the scene name, yet no level is created and no start is
    // reported: in free play the stored number has no effect on the start.
    startLevel(5, "FreePlay");
    EXPECT_EQ(world.findObjectOfType<LevelController>(), nullptr);
    EXPECT_EQ(logged("LevelStart"), 0);
    const frost::Vec3 at = player().gameObject().position();
    bool atStart = false;
    // The comparison is exact, since the player is put on one of the start points itself and not
    // near it.
    for (const auto& p : hud().positions) atStart |= p->position() == at;
    EXPECT_TRUE(atStart);
    auto& registry = *world.findObjectOfType<PlayerReferences>();
    EXPECT_EQ(registry.gernadeCount->getComponent<frost::TextLabel>()->text, "3");
    EXPECT_EQ(registry.coinsText->text, "0");
}

TEST_F(SessionTest, FreePlayStartPointFollowsTheSeed) {
    // Every call builds a whole world from the seed, so two equal results for seed 7 mean that the
    // draw depends on nothing left over from an earlier world.
    auto startFor = [&](std::uint64_t seed) {
        frost::World w(testing_support::gameContent(seed));
        configureGame(w);
        w.loadScene("FreePlay");
        w.step();
        return w.findObjectOfType<kits::PlayerController>()->gameObject().position();
    };
    EXPECT_EQ(startFor(7), startFor(7));
    std::vector<frost::Vec3> starts;
    // Eight seeds need not reach every start point, so the test asks for only two different ones.
    // A fixed start would leave a single entry in the list.
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        if (const auto at = startFor(seed); std::find(starts.begin(), starts.end(), at) == starts.end()) starts.push_back(at);
    EXPECT_GE(starts.size(), 2u) << "the start point is drawn, not fixed";
}

// The main camera stands 6 m behind the player and 3 m up in the scene,
// where the player has not been put yet: wherever the start point puts the
// player, the camera is there with it after the first frame.
TEST_F(SessionTest, FreePlayCameraFollowsThePlayerToItsStartPoint) {
    std::vector<frost::Vec3> starts;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        frost::World w(testing_support::gameContent(seed));
        configureGame(w);
        w.loadScene("FreePlay");
        w.step();
        const frost::Vec3 at = w.findObjectOfType<kits::PlayerController>()->gameObject().position();
        const frost::Vec3 camera = w.findWithTag("MainCamera")->position();
        // The distance, about 6.71 m, is the same whichever way the player faces. A camera left at
        // its place in the scene would be off by however far the start point moved the player.
        EXPECT_NEAR(distance(camera, at), std::hypot(3.0f, 6.0f), 0.01f)
            << "seed " << seed << ": the player starts at x " << at.x << ", the camera stands at x " << camera.x;
        if (std::find(starts.begin(), starts.end(), at) == starts.end()) starts.push_back(at);
    }
    // Had all seeds given the same start, the distance check would have covered one place only, so
    // this makes sure that the camera was tried at different ones.
    EXPECT_GE(starts.size(), 2u) << "more than one start point seen";
}

TEST_F(SessionTest, RateButtonStoresTheChoiceAndOpensTheStorePage) {
    finalPointLevel(1);
    startLevel(1);
    hud().RateUs();
    EXPECT_EQ(prefs(world).getInt(Constants::rateUs), 1);
    // The count is asserted, not merely expected, because the next line reads element 0, which
    // must not be touched in an empty list.
    ASSERT_EQ(world.application().openedUrls().size(), 1u);
    EXPECT_EQ(world.application().openedUrls()[0], "market://details?id=com.frostline.frontier");
}

}  // namespace
