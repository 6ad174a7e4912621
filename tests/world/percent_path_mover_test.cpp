// The percent path mover: half of its path at 25 seconds of the 50 its
// first rate takes, facing along it, and held at the end after it while its
// share goes on growing.

#include "world/percent_path_mover.h"

#include "world_fixture.h"

namespace {

TEST(PercentPathMoverTest, HalfThePathAtTwentyFiveSecondsOfFiftyAndTheEndAfterIt) {
    testing_support::GameWorld world;
    frost::GameObject& road = world.createObject("Wagon Road");
    road.setPosition({20, 0, 120});
    auto* path = road.addComponent<frost::WaypointPath>();
    path->waypoints = {{0, 0, 0}, {40, 0, 0}, {40, 0, 60}};
    frost::GameObject& wagon = world.createObject("Wagon");
    auto* mover = wagon.addComponent<PercentPathMover>();
    mover->waypointArray = path;
    world.runFrames(1500);  // 25 seconds
    EXPECT_NEAR(mover->currentPathPercent, 0.5f, 1e-4);
    EXPECT_NEAR(wagon.position().x, 60, 5e-3);
    EXPECT_NEAR(wagon.position().z, 130, 5e-3) << "50 of the 100 metres: 10 m up the second run";
    EXPECT_NEAR(wagon.rotation().toEuler().y, 0, 1e-3) << "facing along it";
    world.runFrames(2100);  // 60 seconds in all
    EXPECT_NEAR(mover->currentPathPercent, 1.2f, 1e-4) << "the share grows past the end";
    EXPECT_NEAR(wagon.position().x, 60, 1e-3);
    EXPECT_NEAR(wagon.position().z, 180, 1e-3) << "the wagon stays at the end";
}

TEST(PercentPathMoverTest, WithoutAPathTheMoverWarnsAndStaysWhereItIs) {
    testing_support::GameWorld world;
    frost::GameObject& wagon = world.createObject("Wagon");
    wagon.setPosition({1, 2, 3});
    wagon.addComponent<PercentPathMover>();
    world.runFrames(10);
    EXPECT_EQ(wagon.position(), (frost::Vec3{1, 2, 3}));
    EXPECT_EQ(testing_support::logged(world, "PercentPathMover on Wagon has no waypointArray"), 1);
}

}  // namespace
