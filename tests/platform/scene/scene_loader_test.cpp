// The scene loader: background loads with their progress, done flag and
// permission to activate, and the loading screen's load by name.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

// Runs scene loads in a world whose content folder holds three small scenes, Menu, Town and Ridge,
// with Menu already active when a test starts. Loads are asked for either through the world's own
// loader, which hands back a handle with progress and activation, or through the static load by
// name. Nothing moves until the world steps, so the tests alternate requests with frames and then
// read the active scene, the handle and the log. The content folder is declared before the world,
// so it is destroyed after it.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        content.write("scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
        content.write("scenes/Town.json", R"({"objects": [{"name": "Saloon"}]})");
        content.write("scenes/Ridge.json", R"({"objects": [{"name": "Pines"}]})");
        world = std::make_unique<World>(withContent(content.path()));
        world->loadScene("Menu");
        world->step();
    }
    SceneLoader& loader() { return SceneLoader::of(*world); }
    // Counts the log lines that contain the text, not its occurrences, so an expected 1 also
    // proves that a message was not repeated.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : world->log().lines()) n += line.message.find(text) != std::string::npos;
        return n;
    }
    TempFolder content;
    std::unique_ptr<World> world;
};

TEST_F(SceneLoaderTest, ABackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    loader().setFramesToLoad(4);
    const auto load = loader().loadInBackground("Town");
    ASSERT_TRUE(load);
    // The first sample is taken before any frame, so six steps give seven values.
    std::vector<float> progress{load->progress()};
    for (int frame = 0; frame < 6; ++frame) {
        world->step();
        progress.push_back(load->progress());
    }
    // At four frames per load each step adds a quarter: 0.25, 0.5, 0.75. The fourth would give 1
    // but is held at 0.9, and stays there while activation is not allowed.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world->activeSceneName(), "Menu");
    load->setAllowSceneActivation(true);
    world->step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1);
    EXPECT_EQ(world->activeSceneName(), "Town") << "the scene replaces the menu in the frame it activates";
}

// The loading screen's load is allowed from the start and, read in one
// frame, replaces the scene at the start of the next frame wherever it was asked.
TEST_F(SceneLoaderTest, TheLoadingScreenReplacesTheSceneAtTheStartOfTheNextFrame) {
    SceneLoader::load("Town");
    EXPECT_EQ(world->activeSceneName(), "Menu");
    world->step();
    EXPECT_EQ(world->activeSceneName(), "Town");
    EXPECT_EQ(logged("loading screen: Town"), 1);
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefused) {
    EXPECT_EQ(loader().loadInBackground("Mine"), nullptr);
    SceneLoader::load("Mine");
    world->step();
    // One line comes from the background request and one from the load by name, so both ways of
    // asking report the refusal.
    EXPECT_EQ(logged("no scene named \"Mine\" can be loaded"), 2);
    EXPECT_EQ(world->activeSceneName(), "Menu");
}

TEST_F(SceneLoaderTest, LoadsStillPendingWhenTheSceneChangesAreDropped) {
    const auto waiting = loader().loadInBackground("Ridge");
    SceneLoader::load("Town");
    world->step();
    EXPECT_EQ(world->activeSceneName(), "Town");
    EXPECT_EQ(logged("the background load of \"Ridge\" was dropped: \"Town\" replaced the scene first"), 1);
    const auto late = loader().loadInBackground("Ridge");
    // This time the scene is replaced directly through the world, not by another load, and the
    // drop is logged with a different reason.
    world->loadScene("Menu");
    world->step();
    // Permission comes only after the drop, and the three frames that follow give a wrongly kept
    // load time to activate.
    late->setAllowSceneActivation(true);
    world->runFrames(3);
    EXPECT_EQ(world->activeSceneName(), "Menu") << "a load left behind by its scene never activates";
    EXPECT_EQ(logged("the scene changed before it was ready"), 1);
    EXPECT_FALSE(waiting->isDone());
}

// A load read further than a shorter pace now asks for is read all the same.
TEST_F(SceneLoaderTest, ALoadReadPastAPaceCutShortStillActivates) {
    loader().setFramesToLoad(8);
    const auto load = loader().loadInBackground("Town", true);
    world->runFrames(5);
    EXPECT_EQ(world->activeSceneName(), "Menu");
    // Five of eight frames are read by now, already more than the new pace of two. A test for
    // exact equality with the pace would miss the end, so the next step must still activate the
    // scene.
    loader().setFramesToLoad(2);
    world->step();
    EXPECT_EQ(world->activeSceneName(), "Town");
    EXPECT_TRUE(load->isDone());
}

TEST_F(SceneLoaderTest, AScenePaceBelowOneFrameIsRefused) {
    loader().setFramesToLoad(0);
    // The refused 0 leaves a pace of 1 in force.
    EXPECT_EQ(loader().framesToLoad(), 1);
    EXPECT_EQ(logged("a scene takes at least one frame to load; 0 refused"), 1);
}

}  // namespace
}  // namespace frost::testing
