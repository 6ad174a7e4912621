// The display: its own resolution against the render size, the quality
// presets, the texture-size reduction, and its settings.

#include <gtest/gtest.h>

#include "platform/data/content_error.h"
#include "platform/data/settings_reader.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Changes a world's Display through its setters, then reads the state back to see that an accepted
// value took hold and a refused one left things alone. The setters answer with a bool, and logged
// looks for the message they leave in the world's log. It counts lines containing the text, so a
// line that holds it twice counts once. The settings test needs no world: it gives JSON straight
// to DisplaySettings::read and looks at the error or the values.
int logged(const World& world, const std::string& text) {
    int n = 0;
    for (const auto& line : world.log().lines()) n += line.message.find(text) != std::string::npos;
    return n;
}

TEST(DisplayTest, ChoosingAResolutionChangesTheRenderSizeOnly) {
    World world;
    Display& display = Display::of(world);
    EXPECT_EQ(display.currentResolution(), (Resolution{1080, 2340})) << "a phone held upright";
    EXPECT_TRUE(display.setResolution(720, 1560, true));
    EXPECT_EQ(display.renderSize(), (Resolution{720, 1560}));
    EXPECT_EQ(display.currentResolution(), (Resolution{1080, 2340}));
    // Moves off the earlier size, so the refusals below are checked against a size that is neither
    // the default nor the first one chosen.
    EXPECT_TRUE(display.setResolution(540, 1170, false));
    EXPECT_FALSE(display.fullScreen());
    for (const Resolution bad : {Resolution{0, 1170}, Resolution{540, -1}}) {
        EXPECT_FALSE(display.setResolution(bad.width, bad.height, true));
        EXPECT_EQ(display.renderSize(), (Resolution{540, 1170})) << "a refused size changes nothing";
    }
    // One line for each of the two refused sizes.
    EXPECT_EQ(logged(world, "each side needs at least 1 pixel"), 2);
}

TEST(DisplayTest, APreferredRefreshRateIsNotedWithTheSizeItCameWith) {
    World world;
    Display& display = Display::of(world);
    EXPECT_TRUE(display.setResolution(854, 480, true, 60));
    EXPECT_EQ(display.preferredRefreshRate(), 60);
    EXPECT_EQ(logged(world, "display: screen resolution 854 x 480, full screen, 60 Hz preferred"), 1);
    // Leaves out the rate, which must clear the 60 from the call before and not carry it over.
    EXPECT_TRUE(display.setResolution(720, 1560, true));
    EXPECT_EQ(display.preferredRefreshRate(), 0) << "a size chosen without one leaves the display's own";
}

TEST(DisplayTest, QualityPresetsAreChosenByIndexWithinTheList) {
    World world;
    Display& display = Display::of(world);
    display.configure({1080, 2340, {"Low", "Medium", "High"}});
    EXPECT_EQ(display.qualityLevel(), 2) << "the best preset until one is chosen";
    // Chooses a preset other than the default 2, so a refusal that fell back to the best preset
    // would be noticed.
    EXPECT_TRUE(display.setQualityLevel(0));
    // The nearest indexes outside a list of three: one past the end and one before the start.
    for (const int outside : {3, -1}) {
        EXPECT_FALSE(display.setQualityLevel(outside));
        EXPECT_EQ(display.qualityLevel(), 0);
    }
    // The text names preset 3, so a line about -1 is not counted.
    EXPECT_EQ(logged(world, "there is no quality preset 3 (the presets are 0 to 2)"), 1);
    EXPECT_TRUE(display.setTextureReduction(3));
    EXPECT_FALSE(display.setTextureReduction(-1));
    EXPECT_EQ(display.textureReduction(), 3);
}

TEST(DisplayTest, BadDisplaySettingsNameTheSettingAndWhatWasExpected) {
    // message is a part of the expected error, not the whole of it. The first row also checks that
    // the file is named.
    struct Case {
        const char* settings;
        const char* message;
    };
    for (const Case c : {Case{R"({"width": 0})", "settings.json: display.width: expected a whole number from 1 to 16384, got 0"},
                         Case{R"({"height": "tall"})", "display.height: expected a whole number"},
                         Case{R"({"qualityPresets": []})", "display.qualityPresets: expected at least one quality preset"},
                         Case{R"({"qualityPresets": ["Low", "Low"]})", "display.qualityPresets[1]: the quality preset \"Low\" is named twice"},
                         Case{R"({"depth": 3})", "display.depth: unknown key"}}) {
        // A fresh reader for each row keeps the path of one failure out of the next. The key
        // entered below is held in a variable during the read, and puts "display" in front of the
        // setting's name.
        SettingsReader reader("content/settings.json");
        auto at = reader.key("display");
        try {
            DisplaySettings::read(Json::parse(c.settings), reader);
            // Reached when read returns normally; without it a bad setting that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << c.settings;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    SettingsReader reader("content/settings.json");
    // Gives two of the settings and leaves out qualityPresets, to show that a missing key is no
    // error.
    const DisplaySettings read = DisplaySettings::read(Json::parse(R"({"width": 720, "height": 1280})"), reader);
    EXPECT_EQ(read.width, 720);
    EXPECT_EQ(read.qualityPresets.size(), 5u) << "the presets keep their defaults";
}

}  // namespace
}  // namespace frost::testing
