// The main menu's settings panel (resolutions, quality presets, ticks,
// texture detail, sound) and its reset of all progress.

#include <filesystem>
#include <fstream>

#include "flow/main_menu_fixture.h"
#include "game/game_types.h"
#include "platform/data/content_error.h"
#include "platform/store/storage.h"
#include "platform/ui/dropdown.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "support/bad_scene.h"

namespace {

using frost::Resolution;

// The display renders at half its size before the menu loads, so a start that recorded the render
// size would give 540 and 1170 here. The full size must reach both the controller's fields and the
// stored settings.
TEST_F(MainMenuTest, TheStartRecordsTheDisplaysFullSizeWhateverItRendersAt) {
    display().setResolution(540, 1170, true);
    startMenu();
    EXPECT_EQ(menu().resX, 1080);
    EXPECT_EQ(menu().resY, 2340);
    EXPECT_EQ(prefs(world).getInt(Constants::ScreenResX, 0), 1080);
    EXPECT_EQ(prefs(world).getInt(Constants::ScreenResY, 0), 2340);
}

// Medium is the recorded size / 1.5 and low half of it, each side in 32-bit
// floating point truncated toward zero; both come from the full size, never
// from the current one.
TEST_F(MainMenuTest, TheResolutionsComeFromTheRecordedFullSize) {
    struct Case {
        Resolution screen, medium, low;
    };
    // The odd sides show the truncation: 1439 / 1.5 is 959.33 and gives 959, 3199 / 1.5 is 2132.67
    // and gives 2132, not 2133, and half of 1081 is 540.5 and gives 540.
    for (const Case c : {Case{{1080, 2340}, {720, 1560}, {540, 1170}}, Case{{1081, 2340}, {720, 1560}, {540, 1170}},
                         Case{{1439, 3199}, {959, 2132}, {719, 1599}}}) {
        // A world of its own for each case keeps the log counts at the end of the loop at one.
        testing_support::GameWorld fresh;
        frost::Display& screen = frost::Display::of(fresh);
        // The size has to be set before the menu loads, because its start is what records it. The
        // presets are handed back as they were, so only the size differs.
        screen.configure({c.screen.width, c.screen.height, screen.qualityPresets()});
        fresh.loadScene("MainMenu");
        fresh.step();
        auto& m = *fresh.findObjectOfType<MainMenuQualityController>();
        m.SetMediumResolution();
        EXPECT_EQ(screen.renderSize(), c.medium) << c.screen.width;
        EXPECT_TRUE(screen.fullScreen());
        // Low is chosen while the display renders at medium. Half of 720 x 1560 would be 360 x
        // 780, so the expected 540 x 1170 tells the two sources apart.
        m.SetLowResolution();
        EXPECT_EQ(screen.renderSize(), c.low) << "low after medium is half the full size, " << c.screen.width;
        m.SetHighResolution();
        EXPECT_EQ(screen.renderSize(), c.screen);
        EXPECT_EQ(screen.currentResolution(), c.screen) << "the display still reports its own size";
        EXPECT_EQ(testing_support::logged(fresh, "Medium Res Set"), 1);
        EXPECT_EQ(testing_support::logged(fresh, "Low Res Set"), 1);
    }
}

// The bad sizes are stored after the start, which has already recorded 1080 x 2340. Medium falls
// back on that size, 1080 / 1.5 = 720 and 2340 / 1.5 = 1560, and each bad side is logged with its
// value.
TEST_F(MainMenuTest, AStoredSizeOfZeroOrLessIsReportedAndTheRecordedSizeUsed) {
    startMenu();
    prefs(world).setInt(Constants::ScreenResX, 0);
    prefs(world).setInt(Constants::ScreenResY, -5);
    menu().SetMediumResolution();
    EXPECT_EQ(display().renderSize(), (Resolution{720, 1560}));
    EXPECT_EQ(logged("ScreenResX reads 0"), 1);
    EXPECT_EQ(logged("ScreenResY reads -5"), 1);
    // 900 x 1600 differs from the display's own 1080 x 2340, so the result shows that high
    // resolution follows the stored size.
    prefs(world).setInt(Constants::ScreenResX, 900);
    prefs(world).setInt(Constants::ScreenResY, 1600);
    menu().SetHighResolution();
    EXPECT_EQ(display().renderSize(), (Resolution{900, 1600})) << "a stored size is used as stored";
}

TEST_F(MainMenuTest, EachStartTicksHighQualityAndHighResolution) {
    startMenu();
    menu().SetLowQualitySettings();
    menu().SetLowResolution();
    // The second start follows a low choice in both groups, yet its ticks are back at 2 and 5. The
    // low preset, level 0, stays on the display, so after a start the ticks need not match what is
    // applied.
    startMenu();
    for (std::size_t i = 0; i < MainMenuQualityController::kTicks; ++i)
        EXPECT_EQ(tickShown(i), i == 2 || i == 5) << "tick " << i;
    EXPECT_EQ(display().qualityLevel(), 0) << "nothing is applied at start";
}

// A choice ticks its own entry and clears the rest of its group only.
TEST_F(MainMenuTest, AChoiceTicksItsEntryAndLeavesTheOtherGroup) {
    struct Case {
        void (MainMenuQualityController::*choose)();
        int preset;  // -1: a resolution
        std::vector<bool> ticks;
    };
    using M = MainMenuQualityController;
    // Entries 0 to 2 are the quality group (low, medium, high) and 3 to 5 the resolution group in
    // the same order. Before each choice 0, 1, 2, 3 and 5 are shown. Medium quality then clears 0
    // and 2 and leaves 3 and 5, which gives the first row.
    for (const Case& c : {Case{&M::SetMedQualitySettings, 2, {false, true, false, true, false, true}},
                          Case{&M::SetLowQualitySettings, 0, {true, false, false, true, false, true}},
                          Case{&M::SetHighQualitySettings, 4, {false, false, true, true, false, true}},
                          Case{&M::SetMediumResolution, -1, {true, true, true, false, true, false}},
                          Case{&M::SetLowResolution, -1, {true, true, true, true, false, false}}}) {
        startMenu();
        // Extra ticks are switched on in both groups, so that clearing a group and leaving the
        // other one alone are both visible. With the start's ticks alone, a choice that cleared
        // only the high entry would pass too.
        for (const std::size_t i : {0u, 1u, 3u}) menu().tickSettingImgs[i]->setActive(true);
        (menu().*c.choose)();
        for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_EQ(tickShown(i), c.ticks[i]) << "tick " << i;
        if (c.preset >= 0) {
            EXPECT_EQ(display().qualityLevel(), c.preset);
        }
    }
}

TEST_F(MainMenuTest, TheDropDownsFirstFourEntriesChooseTheTextureDetail) {
    startMenu();
    auto& list = *named("TextureDropdown").getComponent<frost::Dropdown>();
    list.SetValue(2);
    EXPECT_EQ(display().textureReduction(), 2) << "a quarter of the resolution in each direction";
    // Entry 4 is the fifth, just past the entries 0 to 3 that count. The reduction is 2 at this
    // point, so a handler that fell back to 0 would be noticed.
    list.SetValue(4);
    EXPECT_EQ(display().textureReduction(), 2) << "entry 4 changes nothing";
    list.SetValue(0);
    EXPECT_EQ(display().textureReduction(), 0);
    for (std::size_t i = 0; i < MainMenuQualityController::kTicks; ++i)
        EXPECT_EQ(tickShown(i), i == 2 || i == 5) << "the ticks are not touched";
    // The handler looks for the drop-down on the object it is given. An object without one is
    // logged by name.
    menu().OnResolutionChanged(&named("SoundButton"));
    EXPECT_EQ(logged("SoundButton carries no drop-down"), 1);
}

TEST_F(MainMenuTest, TheSoundButtonFlipsTheSoundSetting) {
    startMenu();
    // Looks the field up by its registered name and reads it anew at each call, so every check
    // sees the present value.
    const auto soundFlag = [&] { return menu().type().field("soundFlag")->write(menu()).get<bool>(); };
    EXPECT_TRUE(soundFlag());
    // The sound button takes a press only while it is shown, so the settings panel has to be
    // opened first.
    press("SettingsButton");
    press("SoundButton");
    EXPECT_FALSE(soundFlag());
    press("SoundButton");
    EXPECT_TRUE(soundFlag());
}

TEST_F(MainMenuTest, TheResetErasesProgressShowsItAndTheNextStartGrantsTheCoinsAgain) {
    // Stored before the start, so that the start unlocks cards 0 to 7. Those are the eight cards
    // still playable after the reset, which does not lock them again.
    PlayerPrefLevelControllers::SetMaximumLevelCompleted(7);
    startMenu();
    // An item is stored as well, so that the empty store below means more than coins and levels
    // being erased.
    prefs(world).setInt(Constants::ItemIdKey(0), 3);
    prefs(world).setInt(Constants::ItemAmountKey(0), 1);
    press("SettingsButton");
    ASSERT_TRUE(press("ResetButton"));
    EXPECT_TRUE(prefs(world).values().empty());
    // The start had granted 1000 coins, so "0" shows that the reset redraws the counter.
    EXPECT_EQ(menu().coinsText->text, "0") << "the counter shows the coins the store holds";
    EXPECT_EQ(playableCards(), 8) << "the cards keep what they showed";
    // With the store empty this counts as a first start again: the coins are granted and only card
    // 0 is unlocked.
    startMenu();
    EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 1000);
    EXPECT_EQ(playableCards(), 1);
}

// The menu's reset takes all seven player tags, and only when the health tag is there.
TEST_F(MainMenuTest, TheResetTakesTheSevenPlayerTagsOnlyWithTheHealthTag) {
    // The health tag must stay first in this list, since the check below starts at index 1 to look
    // at the other six.
    const std::vector<std::string> tags{Constants::PlayerCurrentHealth,      Constants::PlayerCurrentPosition,
                                        Constants::PlayerCurrentRotation,    Constants::PlayerCurrentStamina,
                                        Constants::PlayerCurrentThrowObjects, Constants::PlayerHunger,
                                        Constants::PlayerThirst};
    for (const bool withHealth : {true, false}) {
        startMenu();
        auto& save = saveFile(world);
        for (const std::string& tag : tags) save.saveFloat(tag, 1);
        // In the second round the six other tags are there without the health tag, and the reset
        // must leave them alone.
        if (!withHealth) save.deleteTag(Constants::PlayerCurrentHealth);
        menu().ResetGame();
        for (std::size_t i = 1; i < tags.size(); ++i) EXPECT_EQ(save.exists(tags[i]), !withHealth) << tags[i];
    }
}

TEST(MainMenuContentTest, FewerThanSixTickImagesIsAContentErrorNamingTheMenu) {
    // The scene text names a component type, which has to be registered before the text is read.
    registerGameTypes();
    // The one object is named four times, so each reference resolves and it is the count that is
    // refused. The indexes in the message count from zero: the menu is objects[1].
    const auto error = testing_support::sceneErrorOf(R"({"objects": [
        {"name": "Tick"},
        {"name": "Front Menu", "components": [{"type": "MainMenuQualityController",
                                               "tickSettingImgs": ["Tick", "Tick", "Tick", "Tick"]}]}]})");
    ASSERT_TRUE(error) << "no error";
    EXPECT_NE(error->find("objects[1].components[0].tickSettingImgs: the main menu \"Front Menu\" has 4 "
                          "tick images; the settings panel needs six"),
              std::string::npos)
        << *error;
}

}  // namespace
