// The shell: completion from the live world, help for every command, and
// where its answers go.

#include "shell/shell.h"

#include <gtest/gtest.h>

#include <sstream>

#include "scenario/scenario_values.h"
#include "shell/shell_completion.h"
#include "shell/shell_help.h"
#include "support/game_content.h"

namespace {

using frost::app::completions;

// Checks completion, help and the piped shell by comparing whole answers, so a new command, form
// or content name can change what is expected here. The completion tests share one world with the
// GamePlay scene, built once for the suite, and only ask it for words; a test that changed it
// would change what later ones see. The help tests hold the texts against the scenario's own lists
// of names, and the last test feeds lines through runShell in a world of its own.
class ShellCompletionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world = new testing_support::GameWorld();
        world->loadScene("GamePlay");
        world->step();
    }
    static void TearDownTestSuite() { delete world; }
    // Keeps only the words; tests of the `targets` flag call completions themselves.
    static std::vector<std::string> complete(const std::string& line) { return completions(*world, line).words; }
    static testing_support::GameWorld* world;
};
testing_support::GameWorld* ShellCompletionTest::world = nullptr;

// Lists are compared whole and in order, so another command beginning with s must be added here in
// its place. A line that ends in a space asks for the next word with nothing typed yet, as `set `
// does.
TEST_F(ShellCompletionTest, CommandsAndTheWordsAfterThem) {
    EXPECT_EQ(complete("lo"), (std::vector<std::string>{"load"}));
    EXPECT_EQ(complete("s"), (std::vector<std::string>{"set", "spawn", "stage", "swipe"}));
    EXPECT_EQ(complete("expect l"), (std::vector<std::string>{"length", "log"}));
    EXPECT_EQ(complete("set "), (std::vector<std::string>{"field", "pref", "save"}));
    EXPECT_EQ(complete("load Ga"), (std::vector<std::string>{"GamePlay"}));
    EXPECT_EQ(complete("expect scene Ma"), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(complete("spawn pickups/je"), (std::vector<std::string>{"pickups/jerky"}));
    EXPECT_EQ(complete("help qu"), (std::vector<std::string>{"quit"}));
}

// The words after a command come from the forms its help gives.
TEST_F(ShellCompletionTest, TheWordsOfEachFormOfTheHelp) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // An empty list is an expectation too: nothing is offered at that place. Words already typed
    // narrow the form: `adnet video ` has four continuations, `adnet rewarded ` only `show`, and
    // `adnet banner ` none.
    const Case cases[] = {
        {"fire ", {"along", "at"}},
        {"network o", {"offline", "online"}},
        {"ping ", {"fail", "none"}},
        {"axis ", {"Horizontal", "Vertical"}},
        {"axis Horizontal ", {}},
        {"adnet ", {"interstitial", "primary", "rewarded", "video"}},
        {"adnet video ", {"fill", "latency", "result", "show"}},
        {"adnet rewarded ", {"show"}},
        {"adnet banner ", {}},
        {"web https://frostline.example/promo.json s", {"served", "stall"}},
        {"web https://frostline.example/promo.json 200 ", {"file"}},
        {"spawn pickups/jerky ", {"at"}},
        {"set pref Coins 5 ", {}},
        {"help ax", {"axis"}},
        {"pointer ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(complete(c.line), c.words) << c.line;
    EXPECT_TRUE(completions(*world, "release ").words.empty()) << "a virtual button is any name";
    EXPECT_TRUE(completions(*world, "set field @Pla").targets);
}

// A target is completed one part at a time, but each word comes back with everything typed before
// it, so `@Player.position.` yields `@Player.position.x` and not just `x`.
TEST_F(ShellCompletionTest, TargetsFromTheLiveScene) {
    EXPECT_EQ(complete("call PlayerPrefLevelControllers.GetCoins"),
              (std::vector<std::string>{"PlayerPrefLevelControllers.GetCoinsCount"}));
    EXPECT_EQ(complete("expect field LevelController.cutScene"),
              (std::vector<std::string>{"LevelController.cutSceneTime"}));
    EXPECT_EQ(complete("call LevelController.OneTask"), (std::vector<std::string>{"LevelController.OneTaskCompleted"}));
    EXPECT_EQ(complete("dump @Player.Inventory"), (std::vector<std::string>{"@Player.InventoryManager"}));
    EXPECT_EQ(complete("expect field Time.frame"), (std::vector<std::string>{"Time.frameCount"}));
    EXPECT_EQ(complete("expect field @Player.position."),
              (std::vector<std::string>{"@Player.position.x", "@Player.position.y", "@Player.position.z"}));
    const auto objects = complete("press @Revive");
    // Only membership is checked, so other objects whose names begin with Revive may be listed as
    // well.
    EXPECT_NE(std::find(objects.begin(), objects.end(), "@ReviveButton"), objects.end());
    EXPECT_TRUE(completions(*world, "dump @Pla").targets) << "a dot may follow a target: no space after it";
    EXPECT_FALSE(completions(*world, "lo").targets);
}

TEST_F(ShellCompletionTest, NothingInsideTextsOrForWhatIsNotThere) {
    // The quote is still open, so the line ends inside a text.
    EXPECT_EQ(complete("expect text @CoinsText \"Coi"), std::vector<std::string>{});
    EXPECT_EQ(complete("dump @Nobody."), std::vector<std::string>{});
    EXPECT_EQ(complete("mark "), std::vector<std::string>{});
}

TEST(ShellHelpTest, EveryCommandHasHelpWithAnExample) {
    for (const std::string& command : frost::app::scenario::commandNames()) {
        const auto text = frost::app::helpText(command);
        ASSERT_TRUE(text) << command << " has no help";
        EXPECT_NE(text->find("example: "), std::string::npos) << command;
    }
    // expect's form names every expectation, as `expect` completes them all.
    const std::string expect = *frost::app::helpText("expect");
    // The name must stand between separators, as the first, a middle or the last of the
    // alternatives. A bare search would let a short name pass by being part of a longer one.
    for (const std::string& name : frost::app::scenario::expectationNames())
        EXPECT_TRUE(expect.find("|" + name + "|") != std::string::npos ||
                    expect.find(" " + name + "|") != std::string::npos ||
                    expect.find("|" + name + " ") != std::string::npos)
            << "expect " << name << " is not in expect's help";
    // An empty name gives the general help; an unknown one gives no value, which the shell turns
    // into a failure below.
    EXPECT_NE(frost::app::helpText("")->find("wait SECONDS"), std::string::npos);
    EXPECT_FALSE(frost::app::helpText("dance"));
}

TEST(ShellTest, AnswersOnStdoutFailuresOnStderrAndTheExitCodePiped) {
    testing_support::GameWorld world;
    std::ostringstream out, err;
    frost::app::Scenario scenario(world, out);
    std::istringstream in("help frames\nset pref Coins 5\nexpect pref Coins 6\nlod GamePlay\nhelp dance\n");
    const auto lines = frost::app::streamLines(in);
    EXPECT_EQ(frost::app::runShell(scenario, *lines, out, err, false), 1);
    EXPECT_NE(out.str().find("example: frames 60"), std::string::npos) << out.str();
    // The whole of stderr is compared, so an answer that strayed there would fail the test as
    // well.
    EXPECT_EQ(err.str(),
              "expected Coins 6, got 5\n"
              "unknown command lod (" +
                  std::string(frost::app::scenario::kCommands) +
                  "); did you mean load?\n"
                  "no command named dance (help lists them)\n");

    // The line after `quit` would fail, since Coins is 5, so an exit code of 0 shows that it was
    // not run. The scenario is the one that failed above: those failures must not count in this
    // run.
    std::istringstream good("set pref Coins 5\nexpect pref Coins 5\nquit\nexpect pref Coins 6\n");
    std::ostringstream goodOut, goodErr;
    EXPECT_EQ(frost::app::runShell(scenario, *frost::app::streamLines(good), goodOut, goodErr, false), 0)
        << goodErr.str();
}

}  // namespace
