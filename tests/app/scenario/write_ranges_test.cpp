// Every writer keeps the ranges of fields and of an object's properties: a
// content file and a scenario line (which the shell and the page send too)
// are refused the same value in the same words, and a refused line leaves
// the value as it was. A layer past 0 to 31 once went through a scenario to
// the next ray cast, which shifted its mask by it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "scenario/scenario.h"
#include "scenario/scenario_values.h"
#include "support/bad_scene.h"
#include "support/case_name.h"
#include "support/game_content.h"

namespace {

struct Write {
    const char* what;
    const char* object;   // a scene's object, as JSON
    const char* line;     // the same value set by a scenario on the fifth level
    const char* target;   // what the line writes, read back after its refusal
    const char* message;  // a part of both refusals
};

void PrintTo(const Write& w, std::ostream* out) { *out << w.what; }

class WriteRangeTest : public ::testing::TestWithParam<Write> {};

TEST_P(WriteRangeTest, ContentAndScenariosAreRefusedAlike) {
    const Write& c = GetParam();
    const auto loaded = testing_support::sceneErrorOf(std::string(R"({"objects": [)") + c.object + "]}");
    ASSERT_TRUE(loaded) << c.what << ": the scene was loaded";
    EXPECT_NE(loaded->find(c.message), std::string::npos) << *loaded;

    testing_support::GameWorld world;
    std::ostringstream out;
    frost::app::Scenario scenario(world, out);
    scenario.execute("set pref CurrentLevel 4");
    scenario.execute("load GamePlay");
    const frost::Json before = frost::app::resolveTarget(world, c.target).value();
    try {
        scenario.execute(c.line);
        ADD_FAILURE() << c.line << ": set";
    } catch (const frost::app::ScenarioFailure& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << "\n  said: " << e.what();
    }
    EXPECT_EQ(frost::app::resolveTarget(world, c.target).value(), before) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriteRangeTest,
    ::testing::Values(
        Write{"a layer past the mask's 32 bits", R"({"name": "Thing", "layer": 32})", "set field @Player.layer 32",
              "@Player.layer", "expected a whole number from 0 to 31, got 32"},
        Write{"a layer below 0", R"({"name": "Thing", "layer": -1})", "set field @Player.layer -1", "@Player.layer",
              "expected a whole number from 0 to 31, got -1"},
        Write{"a health below 0", R"({"name": "Thing", "components": [{"type": "PlayerController", "health": -5}]})",
              "set field @Player.PlayerController.health -5", "@Player.PlayerController.health",
              "expected a number from 0 to 1000000, got -5"},
        Write{"a size of a point",
              R"({"name": "Thing", "components": [{"type": "BoxCollider", "size": [-1, 1, 1]}]})",
              "set field \"@Whisky Bottle.BoxCollider.size\" [-1, 1, 1]", "@Whisky Bottle.BoxCollider.size",
              "with each coordinate from 0 to 10000, got [-1,1,1]"},
        Write{"a key of a list's record",
              R"({"name": "Thing", "components": [{"type": "InventoryManager", "items": [{"id": 2, "amount": -1}]}]})",
              "set field @Player.InventoryManager.items[1].amount -1", "@Player.InventoryManager.items",
              "expected a whole number from 0 to 8000000, got -1"}),
    testing_support::CaseNamedByWhat());

}  // namespace
