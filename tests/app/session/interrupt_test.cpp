// Ctrl-C and SIGTERM as the frame loops see them: a running `frames` stops
// between two frames, and play stops after its frame with the summary.

#include "session/interrupt.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "scenario/scenario.h"
#include "session/session.h"
#include "autopilot/story_autopilot.h"
#include "support/game_content.h"

namespace {

using frost::app::catchInterrupts;
using frost::app::clearInterrupt;

// Raises a real signal in the test's own process before the loop under test starts, so the stop
// comes at a known frame count and no timing is involved. Signal handlers belong to the whole
// process, so the fixture installs them before a test and afterwards clears the interrupt and
// gives both signals back their default action.
class InterruptTest : public ::testing::Test {
protected:
    void SetUp() override { catchInterrupts(); }
    void TearDown() override {
        clearInterrupt();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
};

TEST_F(InterruptTest, FramesStopBetweenTwoFramesAndTheNextLineRuns) {
    testing_support::GameWorld world;
    std::ostringstream out;
    frost::app::Scenario scenario(world, out);
    // raise returns only once the handler has run, so the interrupt is already there when the line
    // starts, hence 0 of 100.
    std::raise(SIGINT);
    const auto stopped = scenario.runLine("frames 100");
    ASSERT_TRUE(stopped.failure);
    EXPECT_EQ(*stopped.failure, "interrupted after 0 of 100 frames");
    EXPECT_EQ(world.time().frameCount(), 0);
    clearInterrupt();
    EXPECT_FALSE(scenario.runLine("frames 2").failure);
    EXPECT_EQ(world.time().frameCount(), 2);
}

TEST_F(InterruptTest, PlayStopsWithTheSummarySoFar) {
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    frost::app::Session session(options);
    std::ostringstream out, err;
    std::raise(SIGTERM);
    EXPECT_EQ(frost::app::StoryAutopilot(session.world(), out, err, {}).run(), frost::app::kInterruptedExit);
    EXPECT_NE(out.str().find("story interrupted: 0 levels completed"), std::string::npos) << out.str();
    // Unlike `frames`, play steps once before it heeds the interrupt.
    EXPECT_EQ(session.world().time().frameCount(), 1) << "one frame, then the stop";
}

}  // namespace
