// The main menu's start, its level cards and the buttons that leave it.

#include "flow/main_menu_quality_controller.h"

#include "flow/main_menu_fixture.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "platform/store/storage.h"
#include "services/cross_promo_manager.h"
#include "services/json_parsing.h"

namespace {

using P = PlayerPrefLevelControllers;

// FirstTime is the mark that the grant has been made. The 300 coins are spent between the starts
// so that a second grant would show: the store must hold 700, not 1700 or a fresh 1000.
TEST_F(MainMenuTest, TheFirstStartGrantsTheStartingCoinsAndASecondStartDoesNot) {
    startMenu();
    EXPECT_EQ(P::GetCoinsCount(), 1000);
    EXPECT_EQ(prefs(world).getInt(Constants::FirstTime, 0), 1);
    EXPECT_EQ(menu().coinsText->text, "1000");
    EXPECT_TRUE(playable(0));
    EXPECT_EQ(playableCards(), 1) << "the other cards stay as the scene made them";
    P::DecreaseCoinsCount(300);
    startMenu();
    EXPECT_EQ(P::GetCoinsCount(), 700);
    EXPECT_EQ(menu().coinsText->text, "700");
    // Both starts ran in the same world, so one entry in its log covers the two.
    EXPECT_EQ(logged("starting coins granted"), 1);
}

// The grant is an addition to the coins the store holds, never a new balance.
TEST_F(MainMenuTest, TheFirstStartGrantAddsTheStartingCoinsToThoseAlreadyStored) {
    // Coins are stored but the FirstTime mark is not, so the start still counts as the first: 250
    // + 1000 = 1250.
    P::SetCoinsCount(250);
    startMenu();
    EXPECT_EQ(P::GetCoinsCount(), 1250);
    EXPECT_EQ(menu().coinsText->text, "1250");
}

TEST_F(MainMenuTest, TheCardsFromTheFirstToTheHighestCompletedLevelArePlayable) {
    struct Case {
        int maximumCompleted;
        int playable;
    };
    // Levels 0 to 4 completed store 5; a maximum beyond the last card unlocks them all.
    for (const Case c : {Case{0, 1}, Case{5, 6}, Case{19, 20}, Case{25, 20}}) {
        P::SetMaximumLevelCompleted(c.maximumCompleted);
        startMenu();
        EXPECT_EQ(playableCards(), c.playable) << "MaximumLevelCompleted " << c.maximumCompleted;
        // The count alone would also fit a gap among the cards. Together the two checks prove that
        // the playable ones are the first.
        for (int i = 0; i < c.playable; ++i) EXPECT_TRUE(playable(static_cast<std::size_t>(i)));
    }
}

TEST_F(MainMenuTest, ChoosingACardStoresItsLevelAsksForOneInterstitialAndLoadsTheStoryBehindTheLoadingScreen) {
    startMenu();
    // The maximum changes after the start has set the cards, so they have to be unlocked again by
    // hand before card 3 takes a press.
    P::SetMaximumLevelCompleted(5);
    menu().CheckLevelsToUnlock();
    // The play button opens the level selection. A card takes a press only while it is shown, so
    // the order of these two presses matters.
    ASSERT_TRUE(press("PlayButton"));
    ASSERT_TRUE(press("Level 4"));
    // The cards' names count from one and the stored level from zero, so "Level 4" stores 3. The
    // report of the level's start, checked at the end, counts from one again.
    EXPECT_EQ(P::GetCurrentLevel(), 3);
    EXPECT_EQ(logged("AdsCallingManager.showAdds"), 1);
    EXPECT_EQ(logged("loading screen: GamePlay"), 1);
    // The press only asks for the story; the scene changes with the next frame.
    world.step();
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_EQ(logged("AdsCallingManager.LevelStart(4)"), 1);
}

TEST_F(MainMenuTest, ALevelOutsideTheCardsIsRefusedAndNothingHappens) {
    startMenu();
    // A level is stored beforehand, so that a refused level written or clamped into the store
    // would be seen.
    P::SetCurrentLevel(2);
    // -1 lies just below the first card, 20 just past the last one, index 19, and 99 well beyond.
    for (const int level : {-1, 20, 99}) {
        menu().SetCurrentLevel(level);
        EXPECT_EQ(logged("SetCurrentLevel(" + std::to_string(level) + "): no level card has that index"), 1);
    }
    // Gives a wrongly requested load the frame it needs to take effect; without it the scene check
    // below would prove nothing.
    world.step();
    EXPECT_EQ(P::GetCurrentLevel(), 2);
    EXPECT_EQ(logged("showAdds"), 0);
    EXPECT_EQ(logged("loading screen"), 0);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(MainMenuTest, MissingPartnersAreNamedAndTheOtherStepsGoOn) {
    prototype("Ads").setActive(false);
    prototype("CrossPromo").setActive(false);
    prototype("MoreGames").setActive(false);
    // Card 5 (index 4) points at an object without a button.
    controllerPrototype().levelCards[4] = &prototype("MainPanel");
    // A maximum of 6 covers cards 0 to 6. Card 4 has no button and does not count, which leaves
    // six, and cards 5 and 6 show that the unlocking goes on past it.
    P::SetMaximumLevelCompleted(6);
    // Stands for the slowed time a finished game can leave behind; the start has to bring the
    // scale back to 1.
    world.time().setTimeScale(0.2f);
    startMenu();
    for (const char* partner : {"no AdsCallingManager", "no CrossPromoManager", "no jsonParsing"})
        EXPECT_EQ(logged(partner), 1) << partner;
    EXPECT_EQ(logged("levelCards[4] (MainPanel) has no button"), 1);
    EXPECT_EQ(P::GetCoinsCount(), 1000);
    EXPECT_EQ(playableCards(), 6) << "cards 0 to 6 but the one without a button";
    EXPECT_EQ(world.time().timeScale(), 1) << "the game end's slow motion is over";
    EXPECT_EQ(menu().coinsText->text, "1000");
    menu().SetCurrentLevel(2);
    EXPECT_EQ(P::GetCurrentLevel(), 2) << "the level is chosen without the ads facade";
}

TEST_F(MainMenuTest, ThePromotionsMayShowInTheMenuButNotWhileALevelIsChosen) {
    startMenu();
    // Returns both flags by value, so each call gives their state at that moment.
    auto flags = [&] {
        return std::pair{named("CrossPromo").getComponent<CrossPromoManager>()->ifNotInMain,
                         named("MoreGames").getComponent<jsonParsing>()->ifNotInMain};
    };
    EXPECT_EQ(flags(), std::pair(true, true));
    world.advance(1);  // the promotion file and the pictures arrive: the panel and the icon show
    press("PlayButton");
    EXPECT_EQ(flags(), std::pair(false, false));
    EXPECT_FALSE(named("MoreGamesIcon").activeSelf()) << "the play button hides the icon";
    EXPECT_TRUE(named("LevelSelection").activeSelf());
    // The panel is closed before going back, so that finding it shown afterwards is the menu
    // page's doing.
    named("PromoPanelLandscape").setActive(false);  // closed by its button
    press("BackToMenuButton");
    EXPECT_EQ(flags(), std::pair(true, true));
    EXPECT_TRUE(named("PromoPanelLandscape").activeSelf()) << "the menu page shows the panel again";
    EXPECT_TRUE(named("MoreGamesIcon").activeSelf());
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheStorePageAndTheMakersPages) {
    startMenu();
    // The addresses are recorded in the order of the presses, so this order has to match the
    // expected list. Comparing the whole list also catches a button that opens a page twice.
    for (const char* button : {"RateButton", "MoreAppsButton", "FacebookButton", "YoutubeButton"}) press(button);
    EXPECT_EQ(world.application().openedUrls(),
              (std::vector<std::string>{"market://details?id=com.frostline.frontier", MainMenuQualityController::links.moreApps,
                                        MainMenuQualityController::links.facebook,
                                        MainMenuQualityController::links.youtube}));
}

TEST_F(MainMenuTest, QuittingEndsTheFramesAfterTheOneThatAsked) {
    startMenu();
    press("QuitButton");
    EXPECT_TRUE(world.application().quitRequested());
    // Counted after the press, whose own frame may still finish; the ten frames asked for next
    // must not add to it.
    const auto frames = world.time().frameCount();
    world.runFrames(10);
    EXPECT_EQ(world.time().frameCount(), frames);
}

// Calls the handler directly instead of choosing a card. The scene still changes only with the
// next frame, but no loading screen is logged, unlike on the way through a level card.
TEST_F(MainMenuTest, PlayLoadsTheStoryAtOnceWithoutTheLoadingScreen) {
    startMenu();
    menu().PlayButtonClick();
    world.step();
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_EQ(logged("loading screen"), 0);
}

}  // namespace
