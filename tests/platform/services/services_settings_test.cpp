// The services block of the settings: what it must hold, and the message
// that names the file, the key and what was expected when it does not.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/json.h"
#include "platform/data/content_error.h"
#include "platform/data/settings_reader.h"
#include "platform/services/services_settings.h"

namespace frost::testing {
namespace {

// Supplies a services block that is accepted as it stands, which the tests read whole or spoil in
// one place. Each read goes through a reader that knows the file name and the current key, and a
// refusal arrives as a ContentError whose text carries both. The lists of pictures hold exactly
// the fewest entries allowed, two for each promotion list and three for more games, so removing
// one is enough to be refused.
Json goodBlock() {
    return Json::parse(R"({
        "pingAddress": "1.1.1.1", "webServer": "https://web.test/",
        "promotion": {"landscapeFile": "l.txt", "portraitFile": "p.txt",
                      "landscapePictures": ["a.png", "b.png"], "portraitPictures": ["c.png", "d.png"]},
        "moreGames": {"linksFile": "links.txt", "pictures": ["1.png", "2.png", "3.png"]}})");
}

// The result of key() is kept in a named variable so that it lives until the block has been read;
// the messages expected below start their key path with "services".
ServicesSettings read(const Json& block) {
    SettingsReader reader("content/settings.json");
    auto at = reader.key("services");
    return readServicesSettings(block, reader);
}

TEST(ServicesSettingsTest, AGoodBlockIsReadWithItsAddresses) {
    const ServicesSettings s = read(goodBlock());
    // The server ends in a slash and the file name has none, so the join must not add a second
    // one.
    EXPECT_EQ(s.address(s.promotion.landscapeFile), "https://web.test/l.txt") << "one slash between server and path";
    EXPECT_EQ(s.simulation.network.pingMilliseconds, 42) << "what the block leaves out keeps its default";
}

TEST(ServicesSettingsTest, ABadBlockIsRefusedNamingTheKey) {
    struct Case {
        const char* pointer;
        Json value;
        const char* message;
    };
    // Each case changes one value and keeps the rest good, so the message can only be about that
    // key. They cover wrong formats, lists one entry short, a number above its range (1.5 where 1
    // is the most), a word outside its set and a key that is not known.
    for (const Case& c : {Case{"/pingAddress", "nowhere", "services.pingAddress: expected an IPv4 address"},
                          Case{"/webServer", "ftp://web.test", "services.webServer: expected an http or https address"},
                          Case{"/moreGames/pictures", {"1.png", "2.png"}, "services.moreGames.pictures: expected at least 3"},
                          Case{"/promotion/landscapePictures", {"a.png"}, "services.promotion.landscapePictures: expected at least 2"},
                          Case{"/simulation/primaryAds/fillRate", 1.5, "fillRate: expected a number from 0 to 1"},
                          Case{"/simulation/videoAds/result", "Great", "result: expected one of Failed, Skipped, Finished"},
                          Case{"/adUnits/colour", "blue", "services.adUnits.colour: unknown key"}}) {
        Json block = goodBlock();
        // Writing through a JSON pointer creates the objects missing on the way, which the
        // simulation and adUnits cases need, as the good block has neither.
        block[Json::json_pointer(c.pointer)] = c.value;
        try {
            read(block);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.pointer << " was taken";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message opens with the file name.
            EXPECT_EQ(what.rfind("content/settings.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace frost::testing
