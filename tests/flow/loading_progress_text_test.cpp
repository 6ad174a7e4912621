// The loading panel's script: the progress label, the one switch to the
// continue prompt, and the loads it refuses.

#include "flow/loading_progress_text.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/data/type_builder.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button.h"
#include "support/game_content.h"

namespace {

class LoadingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.loadScene("MainMenu");
        world.step();
    }
    LoadingProgressText& loader() { return *world.findObjectOfType<LoadingProgressText>(); }
    const std::string& label() { return loader().m_Text->text; }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
};

TEST(LoadingProgressTextFormTest, TheProgressIsShownInPercentAsAFloatPrintsIt) {
    EXPECT_EQ(LoadingProgressText::ProgressText(0.5f), "Loading progress: 50%");
    EXPECT_EQ(LoadingProgressText::ProgressText(0), "Loading progress: 0%");
    EXPECT_EQ(LoadingProgressText::ProgressText(0.125f), "Loading progress: 12.5%");
    EXPECT_EQ(LoadingProgressText::ProgressText(0.9f), "Loading progress: 90%");
}

// Read over twenty frames, the load shows 0.9 from the eighteenth and is
// read in the twentieth: the prompt comes once, the frame after shows the
// progress again, and the scene then replaces the menu.
TEST_F(LoadingPanelTest, TheLabelFollowsTheLoadAndSwitchesToThePromptOnce) {
    frost::SceneLoader::of(world).setFramesToLoad(20);
    loader().LoadSceneAsync("FreePlay");
    world.step();  // the first wait of one frame
    EXPECT_EQ(logged("Pro :0"), 1);
    std::vector<std::string> shown;
    while (world.activeSceneName() == "MainMenu") {
        shown.push_back(label());
        world.step();
    }
    std::vector<std::string> expected;
    for (int frame = 0; frame < 18; ++frame) expected.push_back(LoadingProgressText::ProgressText(frame / 20.0f));
    expected.push_back(LoadingProgressText::kContinue);
    expected.push_back("Loading progress: 90%");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.at(10), "Loading progress: 50%");
    EXPECT_EQ(world.activeSceneName(), "FreePlay");
}

// A press that comes in the middle of a frame, from another script's update.
class LoadPresser : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<LoadPresser>("LoadPresser").build();
        return type;
    }
    LoadingProgressText* panel = nullptr;
    void Update() override {
        if (panel) std::exchange(panel, nullptr)->LoadSceneAsync("FreePlay");
    }
};

TEST_F(LoadingPanelTest, ALoadAskedForInsideAFrameBeginsInTheNext) {
    world.createObject("Presser").addComponent<LoadPresser>()->panel = &loader();
    world.step();
    EXPECT_EQ(logged("Pro :"), 0) << "the load waits one frame first";
    world.step();
    EXPECT_EQ(logged("Pro :0"), 1);
}

TEST_F(LoadingPanelTest, AnUnknownSceneIsNamedAndTheLoadEnds) {
    loader().LoadSceneAsync("Saloon");
    world.runFrames(3);
    EXPECT_EQ(logged("LoadingProgressText: there is no scene \"Saloon\" to load"), 1);
    EXPECT_EQ(label(), "");
    loader().LoadSceneAsync("FreePlay");
    world.runFrames(3);
    EXPECT_EQ(world.activeSceneName(), "FreePlay") << "a failed load leaves the panel free for the next";
}

TEST_F(LoadingPanelTest, ASecondLoadWhileOneRunsIsIgnored) {
    frost::SceneLoader::of(world).setFramesToLoad(4);
    loader().LoadSceneAsync("FreePlay");
    world.step();
    loader().LoadSceneAsync("GamePlay");
    EXPECT_EQ(logged("LoadingProgressText: \"GamePlay\" ignored, a scene is loading already"), 1);
    world.runFrames(10);
    EXPECT_EQ(world.activeSceneName(), "FreePlay");
}

TEST_F(LoadingPanelTest, TheFreeRoamButtonEntersFreePlayThroughThePanel) {
    world.findObjectsNamed("FreeRoamButton").at(0)->getComponent<frost::Button>()->Press();
    EXPECT_TRUE(world.findObjectsNamed("LoadingPanel").at(0)->activeSelf());
    world.runFrames(3);
    EXPECT_EQ(world.activeSceneName(), "FreePlay");
}

}  // namespace
