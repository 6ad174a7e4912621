// Waypoint paths and the movers along them: where a distance or a fraction
// lies, how a mover runs in game time, ends, loops, and meets volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "test_support.h"

namespace frost::testing {
namespace {

// Checks places and headings along a path of straight runs, and the movement of objects that
// follow it. The fixture lays an L of 30 m and puts movers on it, both owned by its world, and the
// tests read back where an object stands. Path queries answer at once, while a mover acts only
// when the world runs, so its starting distance and flags are set before the first step. Vectors
// are compared to 1e-4 on each axis, with the case named in the message.
void expectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

class PathTest : public ::testing::Test {
protected:
    // An L of 30 m: 10 m east, then 20 m north.
    WaypointPath& line(bool closed = false) {
        // Each call makes a new path object, so a test may ask for several; the reference stays
        // good only as long as the world keeps the object.
        auto* p = world.createObject("Rail Line").addComponent<WaypointPath>();
        p->waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}};
        p->closed = closed;
        return *p;
    }
    PathMover& car(WaypointPath& path, float speed, const std::string& name = "Car") {
        auto* m = world.createObject(name).addComponent<PathMover>();
        m->path = &path;
        m->speed = speed;
        return *m;
    }
    World world;
};

TEST_F(PathTest, DistancesAndFractionsFallOnTheRunsAndAreHeldAtTheEndsOfAnOpenPath) {
    WaypointPath& open = line();
    EXPECT_FLOAT_EQ(open.totalLength(), 30);
    struct Case {
        float distance;
        Vec3 point;
        Vec3 direction;
    };
    // 15 m is the 10 m of the first run plus 5 m of the second, so z is 5. At exactly 10 m the
    // corner still has the heading of the run that ends there. 45 is held to 30 and -3 to 0, each
    // with the heading of the run at that end.
    for (const Case c : {Case{0, {0, 0, 0}, {1, 0, 0}}, Case{4, {4, 0, 0}, {1, 0, 0}}, Case{10, {10, 0, 0}, {1, 0, 0}},
                         Case{15, {10, 0, 5}, {0, 0, 1}}, Case{30, {10, 0, 20}, {0, 0, 1}},
                         Case{45, {10, 0, 20}, {0, 0, 1}}, Case{-3, {0, 0, 0}, {1, 0, 0}}}) {
        expectNear(open.pointAtDistance(c.distance), c.point, "at " + std::to_string(c.distance) + " m");
        expectNear(open.directionAtDistance(c.distance), c.direction, "heading at " + std::to_string(c.distance) + " m");
    }
    expectNear(open.pointAtFraction(0.5f), {10, 0, 5}, "half way");
    expectNear(open.pointAtFraction(1), {10, 0, 20}, "the whole way");
}

TEST_F(PathTest, TheTweenPutsAnObjectAtAFractionFacingAlongAndHoldsItAtTheEnd) {
    WaypointPath& open = line();
    GameObject& wagon = world.createObject("Wagon");
    struct Case {
        float fraction;
        Vec3 point;
        float heading;  // degrees about y: 90 east, 0 north
    };
    for (const Case c : {Case{0, {0, 0, 0}, 90}, Case{0.5f, {10, 0, 5}, 0}, Case{1, {10, 0, 20}, 0},
                         Case{2.5f, {10, 0, 20}, 0}, Case{-1, {0, 0, 0}, 90}}) {
        // One wagon serves all the cases, so each call must replace both the place and the turn
        // left by the one before.
        tweenPutOnPath(wagon, open, c.fraction);
        expectNear(wagon.position(), c.point, "at " + std::to_string(c.fraction));
        EXPECT_NEAR(wagon.rotation().toEuler().y, c.heading, 1e-3) << "at " << c.fraction;
    }
}

TEST_F(PathTest, AClosedPathRunsBackToItsStartAndGoesRound) {
    WaypointPath& loop = line(true);
    // The closing run goes from (10, 0, 20) straight back to the origin: the root of 500, about
    // 22.36 m, for a loop of about 52.36 m.
    const float closing = std::sqrt(10.0f * 10 + 20 * 20);
    EXPECT_FLOAT_EQ(loop.totalLength(), 30 + closing);
    expectNear(loop.pointAtDistance(30 + closing / 2), {5, 0, 10}, "half way home");
    expectNear(loop.pointAtDistance(30 + closing + 4), {4, 0, 0}, "round again");
    // A closed path wraps where an open one holds: about -11.18 m becomes 41.18 m, which is 30 m
    // plus half the closing run.
    expectNear(loop.pointAtDistance(-closing / 2), {5, 0, 10}, "backwards from the start");
    expectNear(loop.pointAtFraction(1), {0, 0, 0}, "the whole way round is the start");
}

// The points are kept from one query to the next: asked before and after
// each change, they follow a parent's move, new waypoints and closing.
TEST_F(PathTest, TheWaypointsFollowThePathObject) {
    WaypointPath& path = line();
    GameObject& level = world.createObject("Level");
    // The level still stands unturned at the origin here, so taking it as parent leaves the path
    // where it was.
    path.gameObject().setParent(&level);
    expectNear(path.pointAtDistance(10), {10, 0, 0}, "the corner, before the level moves");
    level.setPosition({100, 0, 50});
    level.setRotation(Quaternion::euler({0, 90, 0}));  // +x turns to -z
    // The corner is (10, 0, 0) in the level; the turn makes it (0, 0, -10), and the level's place
    // added gives (100, 0, 40).
    expectNear(path.pointAtDistance(10), {100, 0, 40}, "the corner");
    EXPECT_FLOAT_EQ(path.totalLength(), 30) << "turning a path keeps its length";
    // The waypoints are written straight into the field with no call to announce it, so the next
    // query has to notice the change by itself.
    path.waypoints[2] = {10, 0, 10};
    EXPECT_FLOAT_EQ(path.totalLength(), 20) << "a shorter last run";
    path.closed = true;
    EXPECT_FLOAT_EQ(path.totalLength(), 20 + std::sqrt(200.0f)) << "closed, it runs back home";
    path.waypoints.push_back({0, 0, 10});
    EXPECT_FLOAT_EQ(path.totalLength(), 40) << "a square of 10 m";
    // 35 m is 5 m into the fourth run, at (0, 0, 5) in the level. The turn takes +z to +x, giving
    // (5, 0, 0) before the level's place is added.
    expectNear(path.pointAtDistance(35), {105, 0, 50}, "half way home on the last run, in the turned level");
}

TEST_F(PathTest, AMoverRunsInGameTimeAndStopsAtTheEnd) {
    WaypointPath& path = line();
    PathMover& mover = car(path, 6);
    mover.distance = 2;
    world.step();
    expectNear(mover.gameObject().position(), {2, 0, 0}, "placed at its distance at its start");
    EXPECT_FALSE(mover.isMoving) << "it waits to be started";
    mover.StartMoving();
    // 2 m at the start plus one second at 6 m/s makes 8 m.
    world.advance(1);
    EXPECT_NEAR(mover.distance, 8, 1e-3);
    world.time().setTimeScale(0.1f);
    world.advance(1);
    EXPECT_NEAR(mover.distance, 8.6, 1e-3) << "a tenth of the speed in real time";
    world.time().setTimeScale(0);
    world.advance(1);
    EXPECT_NEAR(mover.distance, 8.6, 1e-3) << "a paused game holds it";
    world.time().setTimeScale(1);
    // 8.6 + 6 is 14.6 m, 4.6 m past the corner.
    world.advance(1);
    expectNear(mover.gameObject().position(), {10, 0, 4.6f}, "round the corner");
    world.advance(10);
    EXPECT_FALSE(mover.isMoving) << "an open path ends the movement";
    expectNear(mover.gameObject().position(), {10, 0, 20}, "at the last waypoint");
    mover.StopMoving();
    // Starting again does not rewind: from 0 m the car would still be under way after a second,
    // since 6 m is short of 30.
    mover.StartMoving();
    world.advance(1);
    EXPECT_FALSE(mover.isMoving) << "started at the end, it ends at once";
}

TEST_F(PathTest, ALoopingMoverGoesBackToTheStartAndOneThatPlaysOnStartSetsOffAlone) {
    WaypointPath& path = line();
    PathMover& mover = car(path, 10);
    mover.loop = true;
    mover.playOnStart = true;
    mover.distance = 25;
    // This step starts the mover but must add no distance, or the second that follows would end
    // beyond 5 m.
    world.step();
    EXPECT_TRUE(mover.isMoving);
    world.advance(1);
    EXPECT_TRUE(mover.isMoving);
    EXPECT_NEAR(mover.distance, 5, 1e-3) << "25 + 10 - 30";
    mover.StopMoving();
    const Vec3 held = mover.gameObject().position();
    world.advance(1);
    EXPECT_EQ(mover.gameObject().position(), held);
}

TEST_F(PathTest, AMoverFacesAlongItsRun) {
    PathMover& mover = car(line(), 10);
    mover.distance = 15;
    world.step();
    expectNear(mover.gameObject().rotation() * Vec3{0, 0, 1}, {0, 0, 1}, "north on the second run");
    // With a negative speed the mover faces the way it travels, not the way the path runs. Neither
    // car is started here, so the facing comes from being placed.
    PathMover& back = car(line(), -10, "Reversing");
    back.distance = 5;
    world.step();
    expectNear(back.gameObject().rotation() * Vec3{0, 0, 1}, {-1, 0, 0}, "backwards along the first run");
}

// A car with a kinematic body reaches a volume beside the track in the
// fixed step it gets there.
TEST_F(PathTest, AMovingCarMeetsAVolumeOnTheWay) {
    // The journal belongs to the Recorder class, not to a world, so entries of earlier tests would
    // still be in it.
    Recorder::journal().clear();
    PathMover& mover = car(line(), 10);
    mover.gameObject().addComponent<Rigidbody>()->isKinematic = true;
    mover.gameObject().addComponent<BoxCollider>();
    GameObject& signal = world.createObject("Signal");
    // This point is 20 m along the path; the 2 m box covers z from 9 to 11, the stretch from 19 m
    // to 21 m.
    signal.setPosition({10, 0, 10});
    auto* box = signal.addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    signal.addComponent<Recorder>();
    mover.playOnStart = true;
    world.advance(1.5);
    EXPECT_TRUE(std::find(Recorder::journal().begin(), Recorder::journal().end(), "Signal.enter:Car") ==
                Recorder::journal().end()) << "at 15 m it has not reached the volume at 20 m";
    // 2.1 s at 10 m/s brings the car to 21 m. The journal keeps the entry whether or not the car
    // is still inside.
    world.advance(0.6);
    EXPECT_TRUE(std::find(Recorder::journal().begin(), Recorder::journal().end(), "Signal.enter:Car") !=
                Recorder::journal().end());
}

TEST_F(PathTest, AMoverWithoutAPathWarnsAndStaysPut) {
    auto* m = world.createObject("Lost Car").addComponent<PathMover>();
    m->playOnStart = true;
    m->gameObject().setPosition({3, 0, 3});
    world.advance(0.5);
    EXPECT_EQ(m->gameObject().position(), (Vec3{3, 0, 3}));
    EXPECT_TRUE(world.log().contains("PathMover on Lost Car has no path"));
}

}  // namespace
}  // namespace frost::testing
