// The squad AI kit's agents chase the player over the navigation mesh,
// around what stands in the way, and stand once out of range or dead.

#include "kits/squad_agent.h"

#include <gtest/gtest.h>

#include "support/walkable_ground.h"
#include "test_support.h"

namespace {

using frost::Vec3;

// The two stand 20 m apart, within the chase range. The squad agent decides whether to chase; the
// navigation agent beside it does the walking, at 4 m/s, until 2 m short.
class SquadAgentChase : public ::testing::Test {
protected:
    SquadAgentChase() {
        testing_support::addWalkableGround(world, {-100, -100}, {100, 100});
        player.setTag("Player");
        player.setPosition({10, 0, 0});
        enemy.setPosition({-10, 0, 0});
        agent = enemy.addComponent<kits::SquadAgent>();
        legs = enemy.addComponent<frost::NavMeshAgent>();
        legs->speed = 4;
        legs->stoppingDistance = 2;
    }
    float apart() const { return frost::distance(enemy.position(), player.position()); }

    frost::World world;
    frost::GameObject& player = world.createObject("Player");
    frost::GameObject& enemy = world.createObject("Bandit");
    kits::SquadAgent* agent;
    frost::NavMeshAgent* legs;
};

TEST_F(SquadAgentChase, TheAgentGoesAroundAWallToThePlayerAndStopsShortOfThem) {
    const Vec3 wallMin{-0.5f, 0, -10}, wallMax{0.5f, 3, 10};
    testing_support::addWall(world, wallMin, wallMax);
    bool clear = true;
    // The wall crosses the straight line at x = 0, so the way bends round an end at z = 10 or -10:
    // some 26 m, about 7 s at 4 m/s. 900 frames are 15 s at 60 a second.
    for (int frame = 0; frame < 900; ++frame) {
        world.step();
        const Vec3 at = enemy.position();
        // Checked in each frame, since the end position alone would not show a way through the
        // wall.
        clear = clear && !(at.x > wallMin.x - 0.3f && at.x < wallMax.x + 0.3f && at.z > wallMin.z - 0.3f &&
                           at.z < wallMax.z + 0.3f);
    }
    EXPECT_TRUE(clear) << "never through the wall, nor brushing it";
    EXPECT_NEAR(apart(), 2, 0.01f) << "at its stopping distance";
}

TEST_F(SquadAgentChase, TheAgentFollowsThePlayerWhoMovesOnAndStandsWhenTheyAreOutOfRange) {
    world.advance(10);
    EXPECT_NEAR(apart(), 2, 0.01f);
    player.setPosition({10, 0, 30});
    world.advance(10);
    EXPECT_NEAR(apart(), 2, 0.01f) << "sent after the player again";

    player.setPosition({90, 0, 90});  // beyond its chase range of 40 m
    // The agent stands near z = 28, about 100 m off, and must not take even one more step.
    const Vec3 at = enemy.position();
    world.advance(2);
    EXPECT_EQ(enemy.position(), at);
    EXPECT_FALSE(legs->hasDestination);
}

TEST_F(SquadAgentChase, ADeadAgentStands) {
    // One second in, about 4 of the 18 m are walked, so the agent is killed on the move.
    world.advance(1);
    agent->Damage(1000);
    const Vec3 at = enemy.position();
    world.advance(2);
    EXPECT_EQ(enemy.position(), at);
}

}  // namespace
