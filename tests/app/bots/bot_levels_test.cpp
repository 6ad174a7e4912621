// Every story level, started as a tester starts one (its index stored and
// the story scene loaded over an empty store), is played to its end by a bot
// through the player's controls alone: the next level is stored, and after
// the last the game is back in the main menu.

#include <gtest/gtest.h>

#include <cstdio>

#include "bots/bot.h"
#include "bots/seat/seat.h"
#include "condition/player_vitals.h"
#include "support/story_fixture.h"

namespace {

using frost::app::bots::Bot;
using frost::app::bots::Progress;
using frost::app::bots::Seat;

constexpr int kLastLevel = 19;
// As `bot win` is given in a scenario.
constexpr double kBudgetSeconds = 1200;

class BotWinsTheLevel : public StoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotWinsTheLevel, AndTheStoryMovesOn) {
    const int index = GetParam();
    startLevel(index);
    Seat seat(world);
    Bot bot(seat);
    bot.win();
    Progress progress = Progress::Going;
    for (std::int64_t frames = world.framesFor(kBudgetSeconds); frames > 0 && progress == Progress::Going; --frames) {
        progress = bot.tick();
        if (progress == Progress::Going) world.step();
    }
    ASSERT_EQ(progress, Progress::Done) << "level " << index + 1 << ": " << bot.account();
    if (index == kLastLevel)
        EXPECT_EQ(world.activeSceneName(), "MainMenu");
    else
        EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), index + 1);
}

// Hunger low on the display, the bot turns off its way for the jerky lying
// lying in the first level, before it reaches the final point.
class HungryBot : public StoryTest {};

TEST_F(HungryBot, EatsWhatLiesNearBeforeGoingOn) {
    startLevel(0);
    auto& vitals = *player().getComponent<PlayerVitalsNameSpace::PlayerVitals>();
    vitals.SetHunger(20);
    world.step();  // the display shows it
    Seat seat(world);
    Bot bot(seat);
    bot.win();
    const auto jerkyLies = [&] {
        const auto found = world.findObjectsNamed("Jerky");
        return !found.empty() && !found.front()->markedForDestruction();
    };
    ASSERT_TRUE(jerkyLies());
    for (int frames = world.framesFor(30); frames > 0 && jerkyLies(); --frames) {
        ASSERT_EQ(bot.tick(), Progress::Going) << bot.account();
        world.step();
    }
    EXPECT_FALSE(jerkyLies()) << bot.account();
    EXPECT_GT(vitals.GetHunger(), 50);
}

INSTANTIATE_TEST_SUITE_P(Story, BotWinsTheLevel, ::testing::Range(0, kLastLevel + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[24];
                             std::snprintf(name, sizeof name, "Level%02d", info.param + 1);
                             return std::string(name);
                         });

}  // namespace
