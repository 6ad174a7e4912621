// The level controller: set-up, the completion conditions, completion,
// retry and the game end.

#include "flow/level_controller.h"

#include "flow/player_references.h"
#include "progress/constants.h"
#include "support/story_fixture.h"
#include "platform/store/storage.h"

namespace {

using LevelTest = StoryTest;
using P = PlayerPrefLevelControllers;

TEST_F(LevelTest, AKillLevelCompletesFourSecondsAfterItsLastKill) {
    killLevel(2, 5);
    startLevel(2);
    // Four of the five kills leave a count of 1. The fade, the save and the wait must begin only
    // with the call that brings it to 0.
    for (int i = 0; i < 4; ++i) level().OneTaskCompleted();
    EXPECT_EQ(level().enemiesToKillCount, 1);
    EXPECT_FALSE(hud().fadeIn->activeSelf()) << "four kills only count";
    level().OneTaskCompleted();
    EXPECT_TRUE(hud().fadeIn->activeSelf());
    EXPECT_TRUE(saveFile(world).exists(Constants::PlayerCurrentHealth)) << "saved at once";
    // 3.9 s and then 4.1 s enclose the reload at 4 s. Health is already saved before this wait,
    // and the stored level is checked after it.
    play(3.9);
    EXPECT_FALSE(reloaded());
    play(0.2);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(P::GetCurrentLevel(), 3);
    // The win is reported counting from one: stored level 2 is sent as 3, which is also the number
    // stored for the next level.
    EXPECT_EQ(logged("AdsCallingManager.LevelWinAnalytics(3)"), 1);
}

TEST_F(LevelTest, TasksCountOnlyForKillOrPickupLevelsAndKillsComeFirst) {
    LevelController& neither = finalPointLevel(1);
    // Both counts are set but neither condition is switched on, so a finished task has nothing to
    // count down. The values go on the template because startLevel plays a clone of it.
    neither.enemiesToKillCount = neither.itemsToPickCount = 1;
    LevelController& both = killLevel(3, 2);
    both.dependOnPickups = true;
    both.itemsToPickCount = 2;

    startLevel(1);
    level().OneTaskCompleted();
    EXPECT_EQ(level().enemiesToKillCount, 1);
    EXPECT_EQ(level().itemsToPickCount, 1);
    EXPECT_FALSE(level().ended());

    startLevel(3);
    level().OneTaskCompleted();
    // With both conditions on, one task lowers the kills from 2 to 1 and leaves the pickups at 2:
    // a task is never counted twice.
    EXPECT_EQ(level().enemiesToKillCount, 1);
    EXPECT_EQ(level().itemsToPickCount, 2);
}

TEST_F(LevelTest, RatePanelIsOfferedAtLevelsFiveToSevenUntilTheButtonIsPressed) {
    // These are stored levels, counted from zero. 4 and 8 lie just outside the range of 5 to 7,
    // and 6 lies inside it.
    for (const auto& [index, offered] : {std::pair{4, false}, std::pair{6, true}, std::pair{8, false}}) {
        LevelController& l = levelTemplate(index);
        l.dependOnCutScene = false;
        startLevel(index);
        level().FinalPositionArrived();
        EXPECT_EQ(hud().rateUs->activeSelf(), offered) << "stored level " << index;
    }
    levelTemplate(5).dependOnCutScene = false;
    // Stored level 5 is within the range that offers the panel, so only the choice stored by
    // RateUs can keep it hidden here.
    startLevel(5);
    hud().RateUs();
    level().FinalPositionArrived();
    EXPECT_FALSE(hud().rateUs->activeSelf()) << "never again after the rate button";
}

TEST_F(LevelTest, CompletingStoredLevelThreeSendsFourAndStoresFour) {
    finalPointLevel(3);
    startLevel(3);
    level().ChatLevelComplete();
    play(4.1);
    EXPECT_EQ(logged("LevelWinAnalytics(4)"), 1);
    EXPECT_EQ(P::GetCurrentLevel(), 4);
    EXPECT_EQ(P::GetLastLevel(), 0);
}

// At the last level every completion but the cut scene's stores level 0; the
// game slows to a fifth and returns to the menu 5 s of real time later.
TEST_F(LevelTest, TheLastLevelEndsTheGame) {
    // The three ways differ only in the call that ends the level. Lambdas without captures convert
    // to plain function pointers, so they fit in one table.
    const std::vector<std::pair<const char*, void (*)(LevelController&)>> ways{
        {"kills", [](LevelController& l) { l.OneTaskCompleted(); }},
        {"final point", [](LevelController& l) { l.FinalPositionArrived(); }},
        {"dialogue", [](LevelController& l) { l.ChatLevelComplete(); }},
    };
    for (const auto& [name, complete] : ways) {
        testing_support::GameWorld fresh;
        LevelController& last = levelTemplateOf(fresh, 19);
        // The last level is made a kill level with one kill to go, so that a single
        // OneTaskCompleted ends it. The other two ways work on the same set-up.
        last.dependOnZombiesKill = true;
        last.enemiesToKillCount = 1;
        P::SetCurrentLevel(19);
        fresh.loadScene("GamePlay");
        fresh.step();
        LevelController& l = *fresh.findObjectOfType<LevelController>();
        complete(l);
        EXPECT_TRUE(l.gameEndTheme->activeSelf()) << name;
        EXPECT_EQ(P::GetCurrentLevel(), 0) << name;
        EXPECT_FLOAT_EQ(fresh.time().timeScale(), 0.2f) << name;
        const auto loads = fresh.sceneLoads();
        // At a fifth of the speed 4.95 s of real time is only 0.99 s of game time. The menu still
        // comes just after 5 s, so this wait cannot be running on the slowed clock.
        fresh.advance(4.95);
        EXPECT_EQ(fresh.sceneLoads(), loads) << name;
        fresh.advance(0.1);
        EXPECT_EQ(fresh.activeSceneName(), "MainMenu") << name;
        EXPECT_TRUE(fresh.log().contains("AdsCallingManager.backToHome(1)")) << name;
        EXPECT_FALSE(fresh.log().contains("LevelWinAnalytics")) << name << ": the steps after the end wait never run";
        EXPECT_FALSE(saveFile(fresh).exists(Constants::PlayerCurrentHealth)) << name << ": nothing is saved";
        EXPECT_EQ(P::GetCurrentLevel(), 0) << name;
    }
}

TEST_F(LevelTest, TheLastLevelAsACutSceneLeavesTheStoredLevelAt19) {
    LevelController& last = levelTemplate(19);
    last.dependOnCutScene = true;
    last.cutSceneTime = 6;
    startLevel(19);
    // Six seconds bring the cut scene to its end and slow the game; the next 5.1 s cover the
    // real-time wait before the menu. Unlike the other endings, this one leaves 19 stored, not 0.
    play(6);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.2f);
    play(5.1);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
    EXPECT_EQ(P::GetCurrentLevel(), 19);
}

TEST_F(LevelTest, CutSceneFadesThreeSecondsBeforeItsEnd) {
    struct Case {
        float length;
        double fadeAt;
        double loadAt;
    };
    // The fade begins at the length minus 3 s, but not before the start, and the load follows 3 s
    // later. Length 10 gives 7 and 10; length 2 would give -1, so it fades at 0 and loads at 3,
    // after its own length has passed.
    for (const Case c : {Case{10, 7, 10}, Case{2, 0, 3}}) {
        testing_support::GameWorld fresh;
        LevelController& l = levelTemplateOf(fresh, 4);
        l.dependOnCutScene = true;
        l.cutSceneTime = c.length;
        P::SetCurrentLevel(4);
        fresh.loadScene("GamePlay");
        fresh.step();
        GamePlayHud& h = *fresh.findObjectOfType<GamePlayHud>();
        auto& registry = *fresh.findObjectOfType<PlayerReferences>();
        EXPECT_FALSE(registry.player->activeSelf()) << "cut scenes hide the player";
        EXPECT_FALSE(h.UI->activeSelf()) << "and the HUD";
        const double start = fresh.time().time();
        while (!h.fadeIn->activeSelf()) fresh.step();
        EXPECT_NEAR(fresh.time().time() - start, c.fadeAt, 0.02) << "length " << c.length;
        // The next level loads the same scene under the same name, so the number of loads is what
        // shows that the change has happened.
        const auto loads = fresh.sceneLoads();
        while (fresh.sceneLoads() == loads) fresh.step();
        EXPECT_NEAR(fresh.time().time() - start, c.loadAt, 0.04) << "length " << c.length;
        EXPECT_EQ(P::GetCurrentLevel(), 5);
        EXPECT_FALSE(saveFile(fresh).exists(Constants::PlayerCurrentHealth)) << "a cut scene saves nothing";
        EXPECT_FALSE(fresh.log().contains("LevelWinAnalytics"));
    }
}

TEST_F(LevelTest, AFailedLevelReloadsTheSameLevelFourSecondsLater) {
    finalPointLevel(7);
    startLevel(7);
    // A failure goes through the same fade and four-second wait as a completion, but the stored
    // level stays at 7, so the reload starts the same level again.
    level().LevelFailed();
    EXPECT_TRUE(hud().fadeIn->activeSelf());
    play(3.9);
    EXPECT_FALSE(reloaded());
    play(0.2);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(P::GetCurrentLevel(), 7);
    EXPECT_EQ(logged("AdsCallingManager.showAdds"), 1) << "one interstitial per attempt";
}

TEST_F(LevelTest, ALevelEndsOnceAndRaisesTheStoredLevelOnce) {
    finalPointLevel(1);
    startLevel(1);
    level().FinalPositionArrived();
    // The first call has ended the level. Each of these four, whether a completion, a failure or a
    // task, is refused and logged, which makes the count of 4 below.
    level().FinalPositionArrived();
    level().ChatLevelComplete();
    level().LevelFailed();
    level().OneTaskCompleted();
    EXPECT_EQ(logged("has already ended"), 4);
    // The stored level is raised only after the wait. Going past it shows that the refused calls
    // left no second raise behind: 1 becomes 2, not 3.
    play(4.1);
    EXPECT_EQ(P::GetCurrentLevel(), 2);
    EXPECT_EQ(P::GetMaximumLevelCompleted(), 1);
    EXPECT_EQ(logged("LevelWinAnalytics"), 1);
}

TEST_F(LevelTest, OnlyACompletionIsAWin) {
    struct Case {
        const char* how;
        void (LevelController::*end)();
        bool won;
    };
    const Case cases[] = {
        {"the final point", static_cast<void (LevelController::*)()>(&LevelController::FinalPositionArrived), true},
        {"the dialogue", &LevelController::ChatLevelComplete, true},
        {"the last task", &LevelController::OneTaskCompleted, true},
        {"a failure", &LevelController::LevelFailed, false},
    };
    for (const Case& c : cases) {
        // One kill to go lets a single call of any row end the level. The level is set up and
        // started again for each row, since an ended level refuses further calls.
        killLevel(1, 1);
        startLevel(1);
        EXPECT_FALSE(level().won()) << c.how;
        (level().*c.end)();
        EXPECT_TRUE(level().ended()) << c.how;
        EXPECT_EQ(level().won(), c.won) << c.how;
        // After a win this must not take the win away, and after a failure it must not turn into
        // one, so the same expectation holds for every row.
        level().LevelFailed();
        EXPECT_EQ(level().won(), c.won) << c.how << ": a failure after the end changes nothing";
    }
    levelTemplate(1).dependOnCutScene = true;
    levelTemplate(1).cutSceneTime = 10;
    startLevel(1);
    // With a length of 10 s the fade begins at 7 s and the next load comes at 10 s. At 8 s the
    // level has ended but is still the one in the scene, so it can be asked.
    play(8);
    EXPECT_TRUE(level().ended());
    EXPECT_FALSE(level().won()) << "a cut scene ends by itself";
}

TEST_F(LevelTest, SetUpPlacesThePartsAndShowsTheCargo) {
    startLevel(4);  // the barrel run
    EXPECT_TRUE(named("Barrels").activeSelf());
    EXPECT_FALSE(named("Pendants").activeSelf());
    EXPECT_FALSE(named("BoxesAntiques").activeSelf());
    // The level carries a marker for each part, and the set-up moves the scene's player, camera,
    // horse and carriage exactly onto them.
    EXPECT_EQ(player().gameObject().position(), level().playerPosition->position());
    EXPECT_EQ(named("Main Camera").position(), level().cameraPosition->position());
    EXPECT_EQ(named("Horse").position(), level().horsePosition->position());
    EXPECT_EQ(named("Carriage").position(), level().horseCarraigePosition->position());
}

TEST_F(LevelTest, OnlyTheFirstLevelHealsThePlayerToTheMaximum) {
    // The scene's own player is changed before the start, so every load begins with 30 health.
    // Level 0 fills it up, while level 3 leaves the 30 as it was.
    scenePrototype("GamePlay", "Player").getComponent<kits::PlayerController>()->health = 30;
    levelTemplate(0).dependOnCutScene = false;
    startLevel(0);
    EXPECT_EQ(player().health, player().maxHealth);
    startLevel(3);
    EXPECT_EQ(player().health, 30);
}

TEST_F(LevelTest, CargoIndexOutsideTheVariantsShowsNothing) {
    LevelController& l = levelTemplate(4);
    // The value 7 matches none of the three kinds of cargo. The set-up must then leave all of them
    // hidden and not fall back to one of them.
    l.itemsToEnable = static_cast<ItemsToEnable>(7);
    startLevel(4);
    for (const char* cargo : {"Barrels", "Pendants", "BoxesAntiques"}) EXPECT_FALSE(named(cargo).activeSelf()) << cargo;
}

}  // namespace
