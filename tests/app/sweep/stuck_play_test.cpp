// Content that the drivers of the game cannot get past, each a copy of the
// game's content with one thing changed: the story's autopilot and free
// play's give up at the place, say where and why (on stderr, and in the
// summary), and end with 1; a sweep's runs do the same, and the sweep ends
// with 1 naming them. Before, each of these ran until it was killed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "autopilot/free_play_autopilot.h"
#include "session/session.h"
#include "autopilot/story_autopilot.h"
#include "support/case_name.h"
#include "support/test_folder.h"
#include "sweep/sweep_command.h"

namespace frost::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Rewrites one file of the content folder through `change`.
template <class Change>
void edit(const fs::path& content, const std::string& file, Change change) {
    json j = json::parse(std::ifstream(content / file));
    change(j);
    std::ofstream(content / file) << j.dump(2);
}

// Each component of the objects of `list`, where `each` may change it.
template <class Each>
void eachComponent(json& list, Each each) {
    for (json& o : list)
        if (o.contains("components"))
            for (json& c : o["components"]) each(c);
}

// Level 9 ends by its canvas's end button: without it, the canvas closes and
// the level goes on until hunger and thirst end it.
void canvasThatOnlyCloses(const fs::path& content) {
    edit(content, "templates/dialogue/widow_canvas.json", [](json& canvas) {
        json& children = canvas["children"];
        children.erase(std::find_if(children.begin(), children.end(),
                                    [](const json& c) { return c["name"] == "EndButton"; }));
    });
}

void neverHungryNorThirsty(const fs::path& content) {
    edit(content, "scenes/GamePlay.json", [](json& scene) {
        eachComponent(scene["objects"], [](json& c) {
            if (c["type"] == "PlayerVitals") c["hungerDepletionValue"] = c["thirstDepletionValue"] = 0;
        });
    });
}

struct Stuck {
    const char* what;
    void (*make)(const fs::path& content);
    bool freePlay;
    const char* gaveUp;  // where and why, as stderr begins them after "gave up on "
};

class StuckPlayTest : public ::testing::TestWithParam<Stuck> {
protected:
    void SetUp() override {
        fs::copy(FROSTLINE_CONTENT_DIR, content, fs::copy_options::recursive);
        GetParam().make(content);
    }
    testing_support::TestFolder folder{"stuck"};
    const fs::path content = folder.path() / "content";
};

TEST_P(StuckPlayTest, TheDriverGivesUpThereSayingWhereAndWhyAndEndsWith1) {
    const Stuck& c = GetParam();
    SessionOptions session;
    session.contentRoot = content;
    Session game(session);
    std::ostringstream out, err;
    const ReportOptions json{.json = true};
    AutopilotOptions story;
    story.report = json;
    const int exit = c.freePlay ? FreePlayAutopilot(game.world(), out, err, false, false, json).run()
                                : StoryAutopilot(game.world(), out, err, story).run();
    EXPECT_EQ(exit, 1);
    const std::string errors = err.str();
    EXPECT_EQ(errors.rfind("gave up on " + std::string(c.gaveUp), 0), 0u) << errors;
    // The summary is the autopilot's last line.
    std::string last;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) last = line;
    const auto summary = json::parse(last);
    EXPECT_EQ(summary[c.freePlay ? "freePlay" : "story"], "stopped") << last;
    const std::string gaveUp =
        summary["gaveUp"]["at"].get<std::string>() + ": " + summary["gaveUp"]["why"].get<std::string>();
    EXPECT_EQ(gaveUp.rfind(c.gaveUp, 0), 0u) << last;
}

// Each of a sweep's runs gives up as play does, and the sweep names them.
TEST_P(StuckPlayTest, ASweepsRunsGiveUpAndTheSweepEndsWith1) {
    const Stuck& c = GetParam();
    SweepOptions options;
    options.play.session.contentRoot = content;
    options.play.freePlay = c.freePlay;
    options.seeds = "1..2";
    options.jobs = 2;
    std::ostringstream out, err;
    EXPECT_EQ(runSweep(options, out, err), 1) << err.str();
    for (const char* seed : {"1", "2"})
        EXPECT_NE(out.str().find("  seed " + std::string(seed) + ": gave up on " + c.gaveUp), std::string::npos)
            << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Content, StuckPlayTest,
    ::testing::Values(
        // The bot waits where the canvas closed, starving and trying again, until the level's budget has run out.
        Stuck{"a canvas that closes but never ends its level", canvasThatOnlyCloses, false,
              "level 9 (final point): stuck, not won within 900 s of game time: at "},
        Stuck{"a level that neither ends nor fails",
              [](const fs::path& content) {
                  canvasThatOnlyCloses(content);
                  neverHungryNorThirsty(content);
              },
              false, "level 9 (final point): stuck, not won within 900 s of game time: at "},
        // A slow-motion zone's scale of 0 stops game time while the player is in it.
        Stuck{"a slow-motion zone that stops the clock",
              [](const fs::path& content) {
                  edit(content, "templates/levels/level_09.json", [](json& level) {
                      eachComponent(level["children"], [](json& c) {
                          if (c["type"] == "SlowMotion") c["slowMo"] = 0;
                      });
                  });
              },
              false,
              "level 9 (dialogue): it has not ended after 3600 s of the game's clock, the game running at a time "
              "scale of 0"},
        Stuck{"free play in a valley that stops the clock",
              [](const fs::path& content) {
                  edit(content, "scenes/FreePlay.json", [](json& scene) {
                      scene["objects"].push_back(
                          {{"name", "Frozen Valley"},
                           {"components",
                            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {10000, 1000, 10000}}},
                             {{"type", "SlowMotion"}, {"slowMo", 0}}}}});
                  });
              },
              true,
              "free play: it has not ended after 3600 s of the game's clock, the game running at a time scale of 0"}),
    testing_support::CaseNamedByWhat());

}  // namespace
}  // namespace frost::app
