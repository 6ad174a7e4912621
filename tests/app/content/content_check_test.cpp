// `frostline check`: every fault of content and scenario files, each in
// its place, with suggestions, and nothing for the game's own files.

#include "content/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using frost::app::checkContent;

// Gives each test a content folder of its own, holding only settings.json at first. A test writes
// its scenes, templates or scenarios there and compares what faults returns with the exact
// messages.
class ContentCheckTest : public ::testing::Test {
protected:
    // These two tags are the only ones declared, so the tag Playr below is unknown and close to
    // Player.
    void SetUp() override { write("settings.json", R"({"tags": ["Player", "Enemy"]})"); }

    // Returns the path of the written file, which a test can hand to faults to have that file
    // checked.
    std::string write(const std::string& relative, const std::string& text) { return folder.write(relative, text); }
    // The faults, each with the folder's own path cut off the front.
    std::vector<std::string> faults(const std::vector<std::string>& paths) {
        // With no paths given, the check still covers the scenes and templates under root. Paths
        // add files such as scenarios.
        std::vector<std::string> out;
        for (std::string f : checkContent(root, paths).faults) {
            // Cuts the root and the slash after it, so a message reads "scenes/Camp.json: ..."
            // wherever the folder lies. A message that does not begin with the root is kept whole.
            if (f.starts_with(root.string() + "/")) f.erase(0, root.string().size() + 1);
            out.push_back(f);
        }
        return out;
    }

    // Must stay declared before root, which is initialised from it: members are built in the order
    // of their declaration.
    testing_support::TestFolder folder{"check"};
    const fs::path root = folder.path();
};

TEST_F(ContentCheckTest, TheGamesOwnContentAndScenariosAreClean) {
    const auto result = checkContent(FROSTLINE_CONTENT_DIR, {});
    EXPECT_EQ(result.faults, std::vector<std::string>{});
    // Guards against an empty success, since a check that read no files would report no faults
    // either.
    EXPECT_GT(result.files, 20u);
    EXPECT_EQ(checkContent(FROSTLINE_CONTENT_DIR, {FROSTLINE_SCENARIOS_DIR}).faults, std::vector<std::string>{});
}

TEST_F(ContentCheckTest, EveryFaultOfEveryFileInOrder) {
    // Holds three faults: a tag and a field name with letters swapped, and an enum value with a
    // letter missing.
    write("scenes/Camp.json", R"({"objects": [
        {"name": "Fire", "tag": "Playr", "components": [{"type": "TextLabel", "txet": "warm"}]},
        {"name": "Hud", "components": [{"type": "LevelController", "itemsToEnable": "Barels"}]}]})");
    write("templates/props/crate.json", R"({"name": "Crate", "layre": 3})");
    // The comparison covers the order too. Within the scene, the component faults of both objects
    // come before the tag fault, though that tag is on the first object; the template follows the
    // scene.
    EXPECT_EQ(faults({}),
              (std::vector<std::string>{
                  "scenes/Camp.json: /objects/0/components/0/txet: unknown field of TextLabel; did you mean text? "
                  "(it has text)",
                  "scenes/Camp.json: /objects/1/components/0/itemsToEnable: expected one of Barrels, Pendants, "
                  "BoxesAntiques or a whole number, got \"Barels\"; did you mean Barrels?",
                  "scenes/Camp.json: /objects/0/tag: no tag named Playr in settings.json's tags; did you mean Player?",
                  "templates/props/crate.json: /layre: unknown key (an object has name, tag, layer, active, position, "
                  "rotation, scale, components and children); did you mean layer?"}));
}

TEST_F(ContentCheckTest, ScenarioFilesByLineWithSuggestions) {
    write("scenes/Camp.json", R"({"objects": [{"name": "Fire", "components": [{"type": "TextLabel"}]}]})");
    const std::string scenario = write("camp.scn",
                                       "# a walk round the camp\n"
                                       "load Cmap\n"
                                       "expect text @Fier \"warm\"\n"
                                       "expect feild TextLabel.text \"warm\"\n"
                                       "expect field TextLabel.txet \"warm\"\n"
                                       "call TextLabl.Show\n"
                                       "spawn props/crate as Crate\n"
                                       "expect field @Crate.name \"Crate\"\n"
                                       "expect gone @NeverThere\n"
                                       "press Space\n"
                                       "press @Fiire\n"
                                       "lod Camp\n"
                                       "set field \"unclosed\n");
    const auto found = faults({scenario});
    // Stops the test on a wrong count, because the lines below index up to found[8].
    ASSERT_EQ(found.size(), 9u) << ::testing::PrintToString(found);
    EXPECT_EQ(found[0], "camp.scn:2: no scene named Cmap; did you mean Camp?");
    EXPECT_EQ(found[1], "camp.scn:3: no object named Fier in the content or spawned by this file; did you mean Fire?");
    // Only the start and the end are compared, which leaves the middle of the message free to
    // change.
    EXPECT_TRUE(found[2].starts_with("camp.scn:4: unknown expectation feild")) << found[2];
    EXPECT_TRUE(found[2].ends_with("did you mean field?")) << found[2];
    EXPECT_TRUE(found[3].starts_with("camp.scn:5: TextLabel has no field txet")) << found[3];
    EXPECT_TRUE(found[3].ends_with("did you mean text?")) << found[3];
    EXPECT_EQ(found[4], "camp.scn:6: no component type named TextLabl; did you mean TextLabel?");
    EXPECT_EQ(found[5], "camp.scn:7: no template named props/crate");
    // A bare name presses a virtual button (line 10); an object must be there.
    EXPECT_EQ(found[6], "camp.scn:11: no object named Fiire in the content or spawned by this file; did you mean Fire?");
    EXPECT_TRUE(found[7].starts_with("camp.scn:12: unknown command lod")) << found[7];
    // For the unclosed quote only the place is fixed, not the wording.
    EXPECT_TRUE(found[8].starts_with("camp.scn:13: ")) << found[8];
}

// The destination marker shrinks its object as the player nears: a trigger
// beside it would never be reached. Wherever the collider is listed, the
// point is named; a marker on a child of the trigger is fine.
TEST_F(ContentCheckTest, ADestinationMarkerOnTheObjectOfATriggerIsRefusedNamingTheObject) {
    const std::string marker = R"({"type": "DistanceIdentifier", "DestinationPoint": true})";
    const std::string trigger = R"({"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]})";
    // Builds one object's JSON. The text in more lands after the components array and inside the
    // object, so it has to begin with a comma.
    const auto object = [](const std::string& name, const std::string& components, const std::string& more = "") {
        return R"({"name": ")" + name + R"(", "components": [)" + components + "]" + more + "}";
    };
    // Two children break the rule, with the trigger listed first in one and the marker first in
    // the other. Two keep it: Camp's collider is no trigger, and Ridge has its marker on a child.
    write("templates/levels/outpost.json",
          R"({"name": "Outpost", "children": [)" + object("Final Point", trigger + ", " + marker) + ", " +
              object("Water Hole", marker + ", " + trigger) + ", " +
              object("Camp", marker + R"(, {"type": "BoxCollider"})") + ", " +
              object("Ridge", trigger, R"(, "children": [)" + object("Marker", marker) + "]") + "]}");
    // The place given is that of the marker, not of the collider: components/1 for Final Point,
    // where it is listed second, and components/0 for Water Hole.
    const auto refused = [](const std::string& at, const std::string& object) {
        return "templates/levels/outpost.json: " + at + ": the destination marker shares \"Outpost/" + object +
               "\" with a trigger BoxCollider, which its shrinking over the last 40 m would make unreachable; put the "
               "marker (with its text label) on a child object";
    };
    EXPECT_EQ(faults({}), (std::vector<std::string>{refused("/children/0/components/1", "Final Point"),
                                                    refused("/children/1/components/0", "Water Hole")}));
}

// A level that ends by its dialogue ends through the canvas's buttons: a
// canvas without them is told where a trigger names it.
TEST_F(ContentCheckTest, ADialogueCanvasThatCannotEndIsToldWhereATriggerNamesIt) {
    // This canvas has no components at all, which earns its fault the extra note about holding no
    // TW_MultiStrings_All.
    write("templates/dialogue/widow_canvas.json", R"({"name": "MultiLineDialogueCanvas", "layer": 5})");
    // This one has the text component and a button, but the button is bound to NextString, which
    // neither ends the level nor closes the canvas.
    write("templates/dialogue/pages.json", R"({"name": "MultiLineDialogueCanvas", "children": [
        {"name": "DialogueText", "components": [{"type": "TextLabel", "text": "Howdy."},
                                               {"type": "TW_MultiStrings_All", "Charstype": "LowerCase"}]},
        {"name": "NextButton", "components": [{"type": "Button", "onClick": [
            {"target": "DialogueText", "call": "TW_MultiStrings_All.NextString"}]}]}]})");
    // Chat names the same faulty canvas as the first trigger but does not set isMultiLineText, so
    // it must add no third fault.
    write("scenes/Porch.json", R"({"objects": [
        {"name": "Widow's Porch", "components": [{"type": "TutorialTextTrigger", "isMultiLineText": true,
                                                  "MultiLineDialogueCanvas": "dialogue/widow_canvas"}]},
        {"name": "Old Jeb's Stoop", "components": [{"type": "TutorialTextTrigger", "isMultiLineText": true,
                                                   "MultiLineDialogueCanvas": "dialogue/pages"}]},
        {"name": "Chat", "components": [{"type": "TutorialTextTrigger",
                                         "MultiLineDialogueCanvas": "dialogue/widow_canvas"}]}]})");
    const std::string cannotEnd =
        " cannot end: expected a button bound to TW_MultiStrings_All.FindLevelController (ending the level) or "
        "TW_MultiStrings_All.DestroyObject (closing the canvas), got none";
    // Each fault is placed at the trigger's component in the scene, not in the canvas template, so
    // a canvas is reported through the trigger that uses it.
    EXPECT_EQ(faults({}), (std::vector<std::string>{
                              "scenes/Porch.json: /objects/0/components/0: MultiLineDialogueCanvas: the canvas "
                              "dialogue/widow_canvas" + cannotEnd + " (it holds no TW_MultiStrings_All)",
                              "scenes/Porch.json: /objects/1/components/0: MultiLineDialogueCanvas: the canvas "
                              "dialogue/pages" + cannotEnd}))
        << "a chat panel's trigger clones no canvas";
}

TEST_F(ContentCheckTest, FilesThatAreNeitherContentNorScenarios) {
    // Valid JSON that exists, so it is refused for its place alone: it is under neither scenes nor
    // templates and is not settings.json.
    const std::string notes = write("notes/readme.json", "{}");
    // The missing file is passed second but expected first, so faults do not simply follow the
    // order of the paths. Its .scn ending does not spare it from having to exist.
    EXPECT_EQ(
        faults({notes, (root / "missing.scn").string()}),
        (std::vector<std::string>{"missing.scn: no such file or folder",
                                  "notes/readme.json: not a content file (a scene under scenes/, a template under "
                                  "templates/, settings.json) nor a scenario file (*.scn)"}));
}

}  // namespace
