// The animal companion: its navigation agent chases the player over the
// walkable ground, from the start and as the player moves on.

#include "support/walkable_ground.h"
#include "world/follow_player_lion.h"
#include "world_fixture.h"

namespace {

// The lion starts at the origin, 30 m from the player, and the slab reaches 100 m each way; the
// distances in the tests follow from these numbers.
class CompanionTest : public WorldScriptTest {
protected:
    CompanionTest() {
        testing_support::addWalkableGround(world, {-100, -100}, {100, 100});
        frost::GameObject& lion = world.createObject("Lion");
        agent = lion.addComponent<frost::NavMeshAgent>();
        agent->speed = 5;
        agent->stoppingDistance = 2;
        lion.addComponent<FollowPlayerLion>();
        player->setPosition({30, 0, 0});
    }
    float apart() const { return frost::distance(agent->gameObject().position(), player->position()); }
    frost::NavMeshAgent* agent;
};

TEST_F(CompanionTest, TheCompanionChasesThePlayerAndKeepsUpAsThePlayerMovesOn) {
    world.runFrames(120);
    EXPECT_NEAR(apart(), 20, 0.1f) << "5 m a second for two seconds";
    world.runFrames(600);
    EXPECT_NEAR(apart(), 2, 1e-3) << "it stops at its stopping distance";
    player->setPosition({30, 0, 40});
    // The lion waits near (28, 0, 0), so it has about 38 m to walk: 7.6 seconds at 5 m a second,
    // within the ten that 600 frames give.
    world.runFrames(600);
    EXPECT_NEAR(apart(), 2, 1e-3) << "and follows where the player went";
}

TEST_F(CompanionTest, APlayerOffTheWalkableGroundIsNamedOnceAndTheLastDestinationKept) {
    world.runFrames(60);
    // The slab ends at x = 100. The player stays off it for 60 frames, so a warning repeated while
    // they are there would fail the count of one.
    player->setPosition({900, 0, 0});
    world.runFrames(60);
    EXPECT_EQ(logged("the player stands off the walkable ground"), 1);
    EXPECT_EQ(agent->destination, (frost::Vec3{30, 0, 0}));
}

}  // namespace
