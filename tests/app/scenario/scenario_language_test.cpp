// The scenario language's own pieces: tokens, literals, comparisons, and
// how a run reports a failure.

#include <gtest/gtest.h>

#include <new>
#include <sstream>

#include "game/game_types.h"
#include "scenario/scenario.h"
#include "scenario/scenario_values.h"
#include "platform/data/type_builder.h"
#include "platform/services/ad_networks.h"
#include "platform/ui/text_label.h"
#include "support/game_content.h"
#include "support/test_folder.h"

namespace {

using frost::Json;
using namespace frost::app::scenario;

// The raw string hands the tokenizer its backslashes untouched. The five tokens are expect, text,
// the quoted target, the quoted text and the list; the comment adds none.
TEST(ScenarioTokensTest, QuotesEscapesBracketsAndComments) {
    const Tokens t = tokenize(R"(expect text "@Main Camera.TextLabel" "say \"hi\"\\" [1, 2,  3] # the rest)");
    // An ASSERT rather than an EXPECT, because the checks below index up to t[4] and would read
    // past the end of a shorter result.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[2].text, "@Main Camera.TextLabel") << "a quoted target may hold spaces";
    EXPECT_EQ(t[3].text, "say \"hi\"\\");
    EXPECT_TRUE(t[3].quoted);
    // The two spaces before the 3 survive: a bracketed value is kept as written, not rebuilt from
    // its parts.
    EXPECT_EQ(t[4].text, "[1, 2,  3]") << "a bracketed value is one token";
    EXPECT_TRUE(tokenize("   # only a comment").empty());
    // A quote left open throws, so a caller gets no partial list of tokens.
    EXPECT_THROW(tokenize(R"(expect text X "open)"), frost::app::ScenarioFailure);
}

TEST(ScenarioValuesTest, LiteralsAndTheirComparison) {
    EXPECT_EQ(literal({"12"}), Json(12));
    EXPECT_TRUE(literal({"2.5"}).is_number_float());
    EXPECT_EQ(literal({"true"}), Json(true));
    EXPECT_EQ(literal({"null"}), Json(nullptr));
    EXPECT_EQ(literal({"MainMenu"}), Json("MainMenu")) << "a bare word is a text";
    // The second member of a token is its quoted flag. With it set, the characters 12 stay a text,
    // where the unquoted token above gives a number.
    EXPECT_EQ(literal({"12", true}), Json("12")) << "a quoted number is a text";
    // The float differs from 0.1 by about 1e-8, far inside the relative tolerance of 1e-4; 0.11 in
    // the next check is off by a tenth of the value.
    EXPECT_TRUE(sameValue(Json(0.1), Json(0.10000001f)));
    EXPECT_FALSE(sameValue(Json(0.1), Json(0.11)));
    EXPECT_TRUE(sameValue(Json("@FadeIn"), Json("HUD/FadeIn"))) << "an object by its name or path";
    // NotFadeIn ends in the same letters, but a reference matches only from the start of a path
    // step, not from the middle of a name.
    EXPECT_FALSE(sameValue(Json("@FadeIn"), Json("HUD/NotFadeIn")));
    EXPECT_FALSE(sameValue(Json("@FadeIn"), Json(nullptr)));
    // The expected value is the first argument, and its form decides the rule for each element.
    // Here 2.0 has a point, so 2.00001, off by a relative 5e-6, is accepted. In the next check the
    // expected 2 is whole and the same 2.00001 is refused, while 1 against 1.0 holds in both.
    EXPECT_TRUE(sameValue(Json::parse("[1, 2.0, 3]"), Json::parse("[1.0, 2.00001, 3]")));
    EXPECT_FALSE(sameValue(Json::parse("[1, 2, 3]"), Json::parse("[1.0, 2.00001, 3]"))) << "a whole number is exact";
}

TEST(ScenarioRunTest, AFailureStopsTheRunAtItsFileAndLine) {
    testing_support::GameWorld world;
    const testing_support::TestFolder folder("scenario-run");
    const std::string path =
        folder.write("run.scn", "# a comment\nset pref Coins 5\nexpect pref Coins 6\nexpect pref Coins 5\n");
    std::ostringstream out, err;
    frost::app::Scenario scenario(world, out);
    // A failed expectation comes back as an outcome with its message on err; runFile does not
    // throw it to the caller.
    EXPECT_EQ(scenario.runFile(path, err).outcome, frost::app::FileResult::Outcome::Failed);
    EXPECT_EQ(err.str(), path + ":3: expected Coins 6, got 5\n");
    // A file that cannot be opened is Unusable, not Failed. The text of err was compared before
    // this call, so what the call adds to it does not matter here.
    EXPECT_EQ(scenario.runFile(path + ".missing", err).outcome, frost::app::FileResult::Outcome::Unusable);
}

// A script whose operation asks for more memory than there is.
class Hog final : public frost::Component {
public:
    // Built once, on first use, and then shared. The operation's name is bound to the member
    // function here, which is how the text Hog.Gobble in a scenario line reaches the C++ method.
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Hog>("Hog").operation("Gobble", &Hog::Gobble).build();
        return type;
    }
    // Throws directly instead of allocating, so the test gives the same result however much memory
    // the machine has.
    void Gobble() { throw std::bad_alloc(); }
};

// Out of memory is the program's own failure of the line, not the C++
// library's name for it; the next line runs.
TEST(ScenarioRunTest, ALineThatRunsOutOfMemoryFailsInTheProgramsWords) {
    // The registry is global to the process, so a function-local static keeps the type from being
    // added again if the test is repeated in the same run. The comma drops the result of add and
    // leaves true to initialise the flag.
    static const bool registered = (frost::TypeRegistry::global().add<Hog>(), true);
    ASSERT_TRUE(registered);
    testing_support::GameWorld world;
    // The object is called Pig on purpose: the line below finds the component by its type, Hog,
    // and not by the name of its object.
    world.createObject("Pig").addComponent<Hog>();
    std::ostringstream out;
    frost::app::Scenario scenario(world, out);
    // runLine hands a failure back in its result, where execute, used by the tests below, throws
    // it.
    const auto outcome = scenario.runLine("call Hog.Gobble");
    // Stops the test here if there is no failure, since the next line dereferences it.
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(*outcome.failure, "error: out of memory while the line ran");
    EXPECT_FALSE(scenario.runLine("set pref Coins 5").failure);
}

// A show's length is each format's own; the primary network's sets both of its.
TEST(ScenarioServicesTest, ShowLengthsOfEachFormat) {
    testing_support::GameWorld world;
    std::ostringstream out;
    frost::app::Scenario scenario(world, out);
    // A reference to the world's live settings: it is taken once, and the checks below see what
    // each later line changes.
    const frost::AdNetworks& ads = frost::adNetworks(world);
    scenario.execute("adnet interstitial show 1.5");
    scenario.execute("adnet rewarded show 2.5");
    scenario.execute("adnet video show 3.5");
    EXPECT_EQ(ads.primary.simulation.showSeconds, 1.5f);
    EXPECT_EQ(ads.primary.simulation.rewardedShowSeconds, 2.5f);
    EXPECT_EQ(ads.video.simulation.showSeconds, 3.5f);
    // With no format named, primary sets the interstitial and the rewarded length together. Zero
    // is accepted, and the video network keeps its 3.5.
    scenario.execute("adnet primary show 0");
    EXPECT_EQ(ads.primary.simulation.showSeconds, 0.0f);
    EXPECT_EQ(ads.primary.simulation.rewardedShowSeconds, 0.0f);
    EXPECT_EQ(ads.video.simulation.showSeconds, 3.5f);
    // With a format named after primary, only that length changes. Both stand at 0 before these
    // two lines, so 4 and 4.5 can only have come from them.
    scenario.execute("adnet primary rewarded show 4");
    scenario.execute("adnet primary interstitial show 4.5");
    EXPECT_EQ(ads.primary.simulation.rewardedShowSeconds, 4.0f);
    EXPECT_EQ(ads.primary.simulation.showSeconds, 4.5f);
}

// Whatever a line or the game's own texts hold, a user is told a message of
// ours, never the JSON library's.
TEST(ScenarioValuesTest, TextsThatAreNotUtf8AreToldInOurOwnWords) {
    testing_support::GameWorld world;
    std::ostringstream out;
    frost::app::Scenario scenario(world, out);
    scenario.execute("set pref CurrentLevel 4");
    scenario.execute("load GamePlay");
    // A text from outside the game (a download) is not checked on its way in.
    frost::app::resolveTarget(world, "@CoinsText").object->getComponent<frost::TextLabel>()->text = "\xFF";
    // The two cases bring the byte in by different routes. In the first it stands in the line
    // itself, at column 30 counting from 1, and the line is refused before any value is read. The
    // second line is plain ASCII and copies the label's text, so the byte appears only while the
    // refusal is being worded, and the message shows the replacement character U+FFFD in its
    // place.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"set field @Player.position [\"\xFF\"]", "the byte 0xFF at column 30 is not UTF-8"},
        {"set field @Player.position = @CoinsText.TextLabel.text",
         "expected a point [x, y, z], got \"\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        try {
            scenario.execute(c.line);
            ADD_FAILURE() << c.line << " passed";
        } catch (const frost::app::ScenarioFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << "\n  said: " << e.what();
        } catch (const std::exception& e) {
            // Reached by any standard exception that is not a ScenarioFailure, such as one thrown
            // by the JSON library while it parses or dumps a text.
            ADD_FAILURE() << c.line << "\n  told the library's own words: " << e.what();
        }
    }
}

}  // namespace

namespace {

// Lines that must fail, and what their message must say.
TEST(ScenarioCommandsTest, RefusalsNameWhatIsWrong) {
    // One world serves the whole table, so the lines run against the same state. A line that was
    // wrongly accepted could change what the later ones see.
    testing_support::GameWorld world;
    std::ostringstream out;
    frost::app::Scenario scenario(world, out);
    // Also read back by the case that expects 4.0: a preference is compared strictly, so the
    // stored whole number 4 does not satisfy it.
    scenario.execute("set pref CurrentLevel 4");
    // The scene supplies the objects the lines name. The messages rely on its contents, such as
    // Player standing at [160, 0, 0] and HeadShotImage holding three entries.
    scenario.execute("load GamePlay");
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a fragment that the full text must contain. Several lines sit just past a
    // limit: x is 160, which is 10 from 150 and so outside a tolerance of 5; 3000000000 is above
    // 2147483647, the largest 32-bit integer; and 1e39 is above the largest 32-bit float, about
    // 3.4e38. The adnet lines near the end pair a network or format with a setting it does not
    // take, and get the usage text.
    const Case cases[] = {
        {"expect result 1", "expect result follows a call"},
        {"expect log \"x\" since mark", "no mark has been set"},
        {"expect field PlayerReferences.HeadShotImage[5].active true",
         "PlayerReferences.HeadShotImage[5] is outside the list, which has 3 entries (0 to 2)"},
        {"expect field @HeadShot.active true", "no object named HeadShot"},
        {"set field @Player.position = @Player", "names an object or a component, not a value"},
        {"expect field @Player.position > 3", "expected @Player.position > 3, got [160.0,0.0,0.0]"},
        {"expect field @Player.position.w 0", "@Player.position.w: a point's coordinates are .x, .y and .z, or [0] to [2]"},
        {"expect field @Player.position[3] 0", "@Player.position[3] is outside the point, which has 3 entries (0 to 2)"},
        {"expect field @Player.position.y.x 0", "@Player.position.y.x is a value; nothing follows it"},
        {"expect field @Player.layer[0] 0", "@Player.layer[0] is not a list or a point"},
        {"set field @Player.position.y \"up\"", "expected a number, got \"up\""},
        {"expect field @Player.layer one of", "one of takes the values"},
        {"expect field @Player.position.x 150 within 5", "expected @Player.position.x 150 within 5, got 160.0"},
        {"expect field @Player.position [150, 0, 0] within 1", "expected @Player.position [150, 0, 0] within 1, got"},
        {"expect field @Player.position.x > 150 within 5", "within goes with a value, != VALUE or one of VALUE"},
        {"expect field @Player.name Player within 1", "within compares numbers and points, not \"Player\""},
        {"expect field @Player.position.x 160 within -1", "within takes a tolerance, a number of at least 0, not -1"},
        {"expect field @Player.position.x 160 within near", "within takes a tolerance, a number of at least 0, not near"},
        {"expect field @Player.position.x = @Player.position.y within 1",
         "expected @Player.position.x = @Player.position.y (0.0) within 1, got 160.0"},
        {"expect field @Player.layer 11 12", "unexpected 12 after the value"},
        {"expect gone @Player", "expected @Player gone, got Player"},
        {"expect gone NoSuchType", "no component type named NoSuchType"},
        {"expect gone @Player.layer", "is a value"},
        {"expect count @Player.PlayerController 1", "a count is of a component type or of @Name"},
        {"expect length @Player.layer 1", "@Player.layer is not a list"},
        {"expect pref CurrentLevel 4.0", "expected CurrentLevel 4.0, got 4"},
        {"call PlayerPrefLevelControllers.Borrow 5", "PlayerPrefLevelControllers has no operation Borrow"},
        {"call PlayerPrefLevelControllers.SetCoinsCount \"x\"",
         "PlayerPrefLevelControllers.SetCoinsCount takes (an integer), not (a string)"},
        {"call PlayerPrefLevelControllers.SetCoinsCount 3000000000", "an argument is a whole number that fits 32 bits"},
        {"call @Player.position.Move", "@Player.position is not a component or a static class"},
        {"fire along 0 0 0", "fire along takes a direction"},
        {"spawn pickups/nothing", "no template \"pickups/nothing\""},
        {"spawn pickups/jerky at 1 2", "cannot find 1"},
        {"set pref Coins 1e39", "within the range of a 32-bit float"},
        {"set field Time.time 3", "Time.time is not set by scenarios (Time.timeScale is)"},
        {"wait 1e12", "wait takes a number of seconds from 0 to 1e9"},
        {"\"load\" GamePlay", "unknown command load"},
        {"axis Horizontal 2", "expected an axis value from -1 to 1, got 2"},
        {"axis Horizontal", "usage: axis NAME VALUE"},
        {"axis Horizontal left", "expected a number for the axis's value, got \"left\""},
        {"pointer 10 far", "expected pixels X Y, got \"far\""},
        {"expect axis Horizontal 1", "expected axis Horizontal 1, got 0"},
        {"expect button Fire held", "expected Fire held, got released"},
        {"expect button Fire down", "expect button takes held or released"},
        {"adnet video show -1", "expected seconds from 0 to 3600, got -1"},
        {"set field LevelController.playerReferences @Player",
         "LevelController.playerReferences is a private reference of LevelController, which the script finds for "
         "itself; nothing sets it from outside"},
        {"set field \"@Whisky Bottle.BreakBottle.audioSource\" null", "BreakBottle.audioSource is a private reference"},
        {"expect field LevelController.adsFlag true", "expected LevelController.adsFlag true, got false (private to LevelController)"},
        {"adnet banner show 1", "usage: adnet primary|video fill RATE"},
        {"adnet interstitial fill 1", "usage: adnet primary|video fill RATE"},
        {"adnet video rewarded show 1", "usage: adnet primary|video fill RATE"},
        {"adnet primary video show 1", "usage: adnet primary|video fill RATE"},
    };
    // A mismatch is recorded without leaving the loop, so one run reports every case that went
    // wrong.
    for (const Case& c : cases) {
        try {
            scenario.execute(c.line);
            // Reached only when execute returned normally, which means the line was accepted.
            ADD_FAILURE() << c.line << " passed";
        } catch (const frost::app::ScenarioFailure& e) {
            // A search rather than an equality, so a message may carry more around the fragment.
            // On a mismatch the whole text is printed beside the line.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << "\n  said: " << e.what();
        }
    }
}

}  // namespace
