// Faults of a script's data that no single field shows, refused at load with
// the file, the component and what was expected: lists the scripts index by
// fixed places, slots named by their points, partners a script cannot work
// without.

#include <gtest/gtest.h>

#include <string>

#include "support/bad_scene.h"
#include "support/case_name.h"

namespace {

struct Fault {
    const char* what;
    const char* components;  // of the object "Thing", as JSON
    const char* message;     // a part of the expected error
};

class ScriptCheckTest : public ::testing::TestWithParam<Fault> {};

TEST_P(ScriptCheckTest, IsRefusedAtLoadNamingTheComponent) {
    const Fault& c = GetParam();
    const auto error = testing_support::loadErrorOf(c.components);
    ASSERT_TRUE(error) << c.what << ": loaded";
    EXPECT_NE(error->find(std::string("Bad.json: objects[0].components[0]: ") + c.message), std::string::npos)
        << *error;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptCheckTest,
    ::testing::Values(Fault{"a slot not named by its points", R"({"type": "ScoreSlot"})",
                            "a slot's object is named by its points, a whole number, not \"Thing\""},
                      Fault{"one route for two states", R"({"type": "PathSelector", "path": ["Thing"]})",
                            "path: expected two routes, [0] on foot and [1] on horseback, got 1"},
                      Fault{"five effects for six turns",
                            R"({"type": "FX", "fx": ["Thing", "Thing", "Thing", "Thing", "Thing"]})",
                            "fx: expected at least 6 effects to show in turn, got 5"},
                      Fault{"a board without chips", R"({"type": "ChipPlacer"})",
                            "chipTemplate: expected the chip's template, got none"},
                      Fault{"a companion without legs", R"({"type": "FollowPlayerLion"})",
                            "expected a NavMeshAgent on the same object to walk with"},
                      Fault{"an on-screen button for no button", R"({"type": "OnScreenButton"})",
                            "buttonName: expected the name of the virtual button it holds, got none"},
                      Fault{"a camera kept nearer than it may come", R"({"type": "CameraCollision", "minDistance": 5})",
                            "minDistance (5) must not lie beyond maxDistance (4)"},
                      Fault{"a destination marker that shrinks its trigger",
                            R"({"type": "DistanceIdentifier", "DestinationPoint": true}, )"
                            R"({"type": "SphereCollider", "isTrigger": true})",
                            "the destination marker shares \"Thing\" with a trigger SphereCollider"},
                      // Cloned, it would hold the game at a tenth of its speed, and
                      // a level that ends by its dialogue would never end.
                      Fault{"a dialogue canvas that cannot end",
                            R"({"type": "TutorialTextTrigger", "isMultiLineText": true,
                                "MultiLineDialogueCanvas": "props/broken_bottle"})",
                            "MultiLineDialogueCanvas: the canvas props/broken_bottle cannot end: expected a button bound "
                            "to TW_MultiStrings_All.FindLevelController (ending the level) or "
                            "TW_MultiStrings_All.DestroyObject (closing the canvas), got none (it holds no "
                            "TW_MultiStrings_All)"},
                      Fault{"a navigation surface of more tiles than a mesh holds",
                            R"({"type": "NavMeshSurface", "size": [3000, 20, 3000]})",
                            "a navigation surface of 3000 by 3000 m needs 8836 tiles of 32 m; it may have at most 4096"}),
    testing_support::CaseNamedByWhat());

}  // namespace
