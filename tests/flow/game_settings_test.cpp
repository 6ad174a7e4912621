// The game's settings that the menu relies on: the store identifier (a
// package name, checked before any store address is built from it), the
// maker's pages, and the display.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/main_menu_quality_controller.h"
#include "game/game_types.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "platform/display/display.h"
#include "progress/constants.h"
#include "support/test_folder.h"

namespace {

// Each test passes a piece of JSON to configure, which writes it as the settings file of a
// temporary content folder and applies it to a new world. The result is then read from that world
// or from the static values that the game fills in.
class GameSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The settings are the game's for the whole program: put the shipped ones back.
        frost::World shipped([] {
            frost::WorldSettings s;
            s.services.add(std::make_unique<frost::ContentLibrary>(FROSTLINE_CONTENT_DIR));
            return s;
        }());
        configureGame(shipped);
    }
    // Applies `settings` as content/settings.json; the error's text, or empty.
    std::string configure(const std::string& settings) {
        // The file is written before the world is made, so the content library finds the new
        // settings. Calling configure again replaces both the file and the world.
        made.write("settings.json", settings);
        world = std::make_unique<frost::World>([&] {
            frost::WorldSettings s;
            s.services.add(std::make_unique<frost::ContentLibrary>(folder));
            return s;
        }());
        try {
            configureGame(*world);
            return "";
        } catch (const frost::ContentError& e) {
            return e.what();
        }
    }
    // The order of these members matters: they are initialised from top to bottom, and folder asks
    // made for its path. On destruction the world goes first, while its content folder still
    // exists.
    testing_support::TestFolder made{"frostline-settings"};
    const std::filesystem::path folder = made.path();
    std::unique_ptr<frost::World> world;
};

TEST_F(GameSettingsTest, TheStoreIdentifierMustBeAPackageName) {
    // A single word without dots is accepted as well. "Frontier" stands last on purpose: it is the
    // value that the check of appURL after the loop expects.
    for (const char* good : {"com.frostline.frontier", "org.example.snow_west2", "Frontier"})
        EXPECT_EQ(configure(std::string(R"({"storeIdentifier": ")") + good + "\"}"), "") << good;
    EXPECT_EQ(Constants::appURL, "Frontier");
    // Each entry breaks the form in its own way: characters that would end or extend an address,
    // an empty part at the start, middle or end, a part that begins with a digit, no name at all,
    // or a space.
    for (const char* bad : {"com.frostline.frontier&evil=1", "com..frostline", ".com.frostline", "com.frostline.",
                            "com.2frost", "com/frostline", "", "com frostline"}) {
        const std::string error = configure(std::string(R"({"storeIdentifier": ")") + bad + "\"}");
        EXPECT_NE(error.find("settings.json: storeIdentifier: expected the application's store identifier, a package name"),
                  std::string::npos)
            << bad << ": " << error;
    }
    // A value of the wrong type is refused like a malformed name, and the message repeats what was
    // found.
    EXPECT_NE(configure(R"({"storeIdentifier": 7})").find("got 7"), std::string::npos);
}

TEST_F(GameSettingsTest, TheMakersPagesAreHttpsAddressesFromTheSettings) {
    EXPECT_EQ(configure(R"({"links": {"moreApps": "https://games.example/list"}})"), "");
    EXPECT_EQ(MainMenuQualityController::links.moreApps, "https://games.example/list");
    // The message names the full path of the setting, links.youtube, as well as the refused value,
    // so the faulty entry can be found in the file.
    EXPECT_NE(configure(R"({"links": {"youtube": "http://videos.example"}})").find(
                  "settings.json: links.youtube: expected an https: address, got \"http://videos.example\""),
              std::string::npos);
}

TEST_F(GameSettingsTest, TheDisplayTakesItsScreenAndPresetsFromTheSettings) {
    const std::vector<std::string> presets{"Plain", "Fair", "Fine", "Finer", "Finest"};
    // The list is turned into JSON by the library, so the names written and the names compared
    // below come from the same vector.
    EXPECT_EQ(configure(R"({"display": {"width": 720, "height": 1600, "qualityPresets": )" +
                        frost::Json(presets).dump() + "}}"),
              "");
    const frost::Display& display = frost::Display::of(*world);
    EXPECT_EQ(display.currentResolution(), (frost::Resolution{720, 1600}));
    EXPECT_EQ(display.qualityPresets(), presets);
    EXPECT_NE(configure(R"({"display": {"width": -1}})").find("display.width: expected a whole number from 1 to 16384, got -1"),
              std::string::npos);
}

// The settings panel chooses presets 0, 2 and 4: a shorter list is refused
// when the settings are read, not when high quality is chosen.
TEST_F(GameSettingsTest, FewerQualityPresetsThanTheSettingsPanelChoosesFromAreRefused) {
    // Four presets have the indices 0 to 3, so the panel's highest choice, 4, would lie past the
    // end; five is the smallest list that holds it.
    const std::string error = configure(R"({"display": {"qualityPresets": ["Low", "Medium", "High", "Ultra"]}})");
    EXPECT_NE(error.find("settings.json: display.qualityPresets: expected at least 5 quality presets (the settings "
                         "panel chooses 0, 2 and 4), got 4"),
              std::string::npos)
        << error;
}

}  // namespace
