// The small operations the scenes bind: a hit sound drawn from the list,
// objects switched, cloned from a content path and destroyed, and the
// screen resolution from a drop-down's entry.

#include "condition/hit_sound_selection.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/script.h"
#include "support/game_content.h"

namespace {

// Checks the operations of HitSoundSelection, each called directly on one component in a world
// that holds the game's content. Results are read from the world itself: the objects in it, its
// display and its log. Unusable input is expected to leave a log message and change nothing, so
// several tests count messages as well as results.
class HitSoundSelectionTest : public ::testing::Test {
protected:
    HitSoundSelectionTest() { sounds = world.createObject("Hit Sounds").addComponent<HitSoundSelection>(); }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }
    testing_support::GameWorld world;
    HitSoundSelection* sounds;
};

TEST_F(HitSoundSelectionTest, ASoundIsDrawnFromTheListAndAnEmptyListGivesNone) {
    EXPECT_FALSE(sounds->SelectSound());
    EXPECT_EQ(logged("hitSound holds no clip"), 1);
    sounds->hitSound = {"thud"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sounds->SelectSound(), "thud");
    sounds->hitSound = {"thud", "crack", "slap"};
    std::set<std::string> heard;
    // If the three clips are equally likely, 60 draws miss one of them with a chance of about 3 *
    // (2/3)^60, below one in a billion, so the test does not depend on a seed.
    for (int i = 0; i < 60; ++i) heard.insert(*sounds->SelectSound());
    EXPECT_EQ(heard.size(), 3u) << "every clip comes up";
}

// DeActivate is a toggle: a second call on the same object switches it back on. Destruction is
// checked after a step, through a Ref that reads as empty once the object is gone. A null object
// is only logged, once for each operation.
TEST_F(HitSoundSelectionTest, AnObjectIsSwitchedTheOtherWayAndDestroyedOnRequest) {
    frost::GameObject& panel = world.createObject("Canvas Panel");
    sounds->DeActivate(&panel);
    EXPECT_FALSE(panel.activeSelf());
    sounds->DeActivate(&panel);
    EXPECT_TRUE(panel.activeSelf());
    frost::Ref<frost::GameObject> gone = &panel;
    sounds->Destroy(&panel);
    world.step();
    EXPECT_FALSE(gone);
    sounds->DeActivate(nullptr);
    sounds->Destroy(nullptr);
    EXPECT_EQ(logged("no object given"), 2);
}

TEST_F(HitSoundSelectionTest, ACanvasIsClonedByItsContentPathAndABadPathClonesNothing) {
    sounds->InstantiateObject("dialogue/old_jeb_canvas");
    // The clone is found by the name of the template's root object, which differs from the path it
    // was loaded by.
    EXPECT_EQ(world.findObjectsNamed("MultiLineDialogueCanvas").size(), 1u);
    // Counted after the good clone, so any root left behind by a failed one would show. Each of
    // the three bad paths logs one error and none of them throws.
    const std::size_t roots = world.roots().size();
    for (const char* bad : {"dialogue/no_such_canvas", "../scenes/GamePlay", ""}) {
        sounds->InstantiateObject(bad);
        EXPECT_EQ(world.roots().size(), roots) << bad;
    }
    EXPECT_EQ(logged("HitSoundSelection.InstantiateObject: cannot clone the template \"dialogue/no_such_canvas\""), 1);
    EXPECT_EQ(world.log().count(frost::LogLevel::Error), 3u);
}

TEST_F(HitSoundSelectionTest, TheResolutionComesFromTheDropDownsEntryAtSixtyHertz) {
    auto* list = world.createObject("Resolution List").addComponent<frost::Dropdown>();
    list->options = {"1280 x 800", "1024 x 600", "854 x 480", "480 x 320", "As it is"};
    const frost::Display& display = frost::Display::of(world);
    struct Case {
        int entry;
        frost::Resolution size;
    };
    // The order matters: entry 4 names no size, so the display keeps the 480 x 320 that entry 3
    // has just set, and that case holds only straight after it.
    for (const Case c :
         {Case{0, {1280, 800}}, Case{1, {1024, 600}}, Case{2, {854, 480}}, Case{3, {480, 320}}, Case{4, {480, 320}}}) {
        list->value = c.entry;
        sounds->SetResolution(list);
        EXPECT_EQ(display.renderSize(), c.size) << "entry " << c.entry;
        EXPECT_TRUE(display.fullScreen());
        EXPECT_EQ(display.preferredRefreshRate(), 60);
    }
    EXPECT_EQ(logged("the drop-down's entry 4 is none of the four sizes"), 1);
}

}  // namespace
