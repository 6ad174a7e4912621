// The scene's navigation over Detour: the nearest walkable point, the way
// around what stands in it, a step along the ground, and a mesh that keeps
// in step with the scene's static colliders.

#include <gtest/gtest.h>

#include <optional>

#include "support/walkable_ground.h"
#include "test_support.h"

namespace frost::testing {
namespace {

using testing_support::addWalkableGround;
using testing_support::addWall;

// Whether the ground point `p` lies within `margin` of the wall's footprint.
bool nearWall(Vec3 p, Vec3 min, Vec3 max, float margin) {
    // Height is ignored and the bounds are strict, so a point exactly at the margin is not near.
    // With a margin of 0.4 the fixture's wall covers x from -0.9 to 0.9. The grown footprint keeps
    // square corners, which makes the test a little stricter there than true distance.
    return p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin && p.z < max.z + margin;
}

float lengthOf(const std::vector<Vec3>& corners) {
    float length = 0;
    // Starting at 1 gives a length of 0 for an empty way or a single corner, without subtracting
    // from a size of zero.
    for (std::size_t i = 1; i < corners.size(); ++i) length += distance(corners[i - 1], corners[i]);
    return length;
}

// Every 5 cm along the corners, what `fits` says of the point.
template <class F>
bool everywhereAlong(const std::vector<Vec3>& corners, F fits) {
    // A 20 m stretch is sampled in steps of 0.05 / 20 = 0.0025 of its length. The inner max keeps
    // two equal corners from dividing by zero: a stretch under 5 cm is tried at its two ends. With
    // fewer than two corners nothing is sampled and the answer is true, so callers check the
    // corner count first.
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f / std::max(distance(corners[i - 1], corners[i]), 0.05f))
            if (!fits(lerp(corners[i - 1], corners[i], t))) return false;
    return true;
}

// The fixture lays a level ground 100 m square, and tests add colliders to the world and then ask
// Navigation for points, ways or steps. Queries often follow a change with no frame between, so
// the mesh has to catch up when it is asked. The agent tests derive from this class and rely on
// the ground being there before their own constructor runs.
class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() { addWalkableGround(world, {-50, -50}, {50, 50}); }
    Navigation& navigation() { return Navigation::of(world); }

    World world;
    // A wall across the straight way from (-10, 0, 0) to (10, 0, 0).
    const Vec3 wallMin{-0.5f, 0, -10}, wallMax{0.5f, 3, 10};
};

TEST_F(NavigationTest, TheNearestWalkablePointLiesOnTheGroundWithinTheDistanceAsked) {
    addWall(world, wallMin, wallMax);
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
        // Empty means that no point may be found within maxDistance.
        std::optional<Vec3> nearest;
        float within;  // of the expected point
    };
    // The mesh stops short of the ground's edge at 50 by the agents' radius, hence 49 with a metre
    // of slack. From x = 60 that is about 11 m away: a reach of 20 finds it and a reach of 5 does
    // not. The point inside the wall is as far from one side as from the other, and the case
    // expects the side of negative x.
    const Case cases[] = {
        {"on the ground", {10, 0, 5}, 10, Vec3{10, 0, 5}, 0},
        {"above it", {10, 3, 5}, 10, Vec3{10, 0, 5}, 0},
        {"high above it, asked within the reach a companion asks in", {10, 30, 5}, 100, Vec3{10, 0, 5}, 0},
        {"just beyond its edge", {51, 0, 5}, 100, Vec3{49, 0, 5}, 1},
        {"beyond its edge", {60, 0, 5}, 20, Vec3{49, 0, 5}, 1},
        {"far beyond its corner", {80, 0, 80}, 100, Vec3{49, 0, 49}, 1.5f},
        {"beyond its edge, farther than asked", {60, 0, 5}, 5, std::nullopt, 0},
        {"inside the wall, which is no ground", {0, 0, 0}, 10, Vec3{-1.25f, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const auto at = navigation().nearestPoint(c.point, c.maxDistance);
        // Once the two agree on whether there is a point, the checks below can read both values
        // without testing the expected one again.
        ASSERT_EQ(at.has_value(), c.nearest.has_value()) << c.what;
        if (!at) continue;
        EXPECT_LE(distance(*at, *c.nearest), c.within) << c.what << ": " << at->x << ", " << at->y << ", " << at->z;
        EXPECT_EQ(at->y, 0) << c.what << ": level ground at 0 is met exactly";
        EXPECT_FALSE(nearWall(*at, wallMin, wallMax, 0.4f)) << c.what << ": the agents' radius off the wall";
    }
}

TEST_F(NavigationTest, TheWayGoesAroundAWallAndNeverThroughIt) {
    const auto straight = navigation().path({-10, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(straight.complete);
    EXPECT_EQ(straight.corners, (std::vector<Vec3>{{-10, 0, 0}, {10, 0, 0}})) << "nothing stands in the way yet";

    addWall(world, wallMin, wallMax);
    // No frame runs after the wall goes up, so this query itself has to take the new collider into
    // account.
    const auto around = navigation().path({-10, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(around.complete);
    ASSERT_GE(around.corners.size(), 3u) << "it turns at the wall's end";
    EXPECT_EQ(around.corners.front(), (Vec3{-10, 0, 0}));
    EXPECT_EQ(around.corners.back(), (Vec3{10, 0, 0}));
    // A way with fewer than two corners would pass this unsampled; the corner count checked above
    // rules that out.
    EXPECT_TRUE(everywhereAlong(around.corners, [&](Vec3 p) { return !nearWall(p, wallMin, wallMax, 0.4f); }));
    // Round one end of the wall: a little more than two diagonals of 10 m.
    EXPECT_GT(lengthOf(around.corners), 28.2f);
    // For example, turns at (-1, 0, 10.5) and (1, 0, 10.5) give 13.8 + 2 + 13.8, about 29.7 m. The
    // upper limit leaves room for the agents' radius but not for a needless detour.
    EXPECT_LT(lengthOf(around.corners), 31.0f);
}

TEST_F(NavigationTest, AGoalThatCannotBeReachedGivesTheWayToTheNearestPointThatCan) {
    // A pen closed on every side around (20, 0, 20).
    addWall(world, {16, 0, 16}, {24, 3, 17}, "South");
    // The north and south walls run the full width from 16 to 24 and the other two fill the gap
    // between them, so no corner is open. The space inside runs from 17 to 23 both ways.
    addWall(world, {16, 0, 23}, {24, 3, 24}, "North");
    addWall(world, {16, 0, 17}, {17, 3, 23}, "West");
    addWall(world, {23, 0, 17}, {24, 3, 23}, "East");
    // The goal stands 3 m clear of the pen's inner faces, so it is the closed ring that makes it
    // unreachable, not a goal inside a wall.
    const auto path = navigation().path({0, 0, 0}, {20, 0, 20});
    EXPECT_FALSE(path.complete);
    ASSERT_FALSE(path.corners.empty());
    // Together the two checks leave the walls' own footprint and a band of 1.5 m around them; the
    // middle of the pen is ruled out by the second.
    EXPECT_TRUE(nearWall(path.corners.back(), {16, 0, 16}, {24, 3, 24}, 1.5f)) << "it ends at the pen";
    EXPECT_FALSE(nearWall(path.corners.back(), {17, 0, 17}, {23, 3, 23}, 0)) << "outside it";
}

TEST_F(NavigationTest, TheMeshFollowsTheCollidersThatComeAndGo) {
    // The version is read before the wall exists and compared after a path query, by which time
    // the mesh has taken the wall in.
    const std::uint64_t first = navigation().version();
    GameObject& wall = addWall(world, wallMin, wallMax);
    EXPECT_GE(navigation().path({-10, 0, 0}, {10, 0, 0}).corners.size(), 3u);
    EXPECT_NE(navigation().version(), first) << "agents know to ask again";

    // Switching off and on again is checked without a frame between, whereas the destroyed wall is
    // given a step before the question is asked.
    wall.setActive(false);
    EXPECT_EQ(navigation().path({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u) << "a wall switched off is gone";
    wall.setActive(true);
    EXPECT_GE(navigation().path({-10, 0, 0}, {10, 0, 0}).corners.size(), 3u);
    world.destroy(wall);
    world.step();
    EXPECT_EQ(navigation().path({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u) << "and so is one destroyed";

    // What a body moves is no part of the ground.
    GameObject& cart = addWall(world, wallMin, wallMax, "Cart");
    cart.addComponent<Rigidbody>()->isKinematic = true;
    EXPECT_EQ(navigation().path({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u);
    // Nor is a trigger volume.
    addWall(world, wallMin, wallMax, "Zone").getComponent<BoxCollider>()->isTrigger = true;
    // The cart still stands here, so a straight way of two corners shows that both it and the zone
    // are left out.
    EXPECT_EQ(navigation().path({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u);
}

TEST(NavigationSameScene, TheSameCollidersGiveTheSameWaysWhateverOrderTheyCameIn) {
    const Vec3 posts[][2] = {{{-5, 0, -3}, {-4, 2, 6}}, {{2, 0, -8}, {3, 2, 2}}, {{-1, 0, 4}, {8, 2, 5}}};
    std::vector<Vec3> ways[2];
    for (int order = 0; order < 2; ++order) {
        // A new world for each order makes both meshes from nothing, so neither can borrow from
        // the other.
        World world;
        addWalkableGround(world, {-50, -50}, {50, 50});
        for (int i = 0; i < 3; ++i) {
            // The second pass adds the posts as 2, 1, 0.
            const auto& post = posts[order == 0 ? i : 2 - i];
            addWall(world, post[0], post[1]);
        }
        ways[order] = Navigation::of(world).path({-10, 0, -1}, {10, 0, 1}).corners;
    }
    // Three corners or more prove that the posts bend the way; two straight lines would be equal
    // whatever the order did.
    EXPECT_GE(ways[0].size(), 3u);
    EXPECT_EQ(ways[0], ways[1]) << "bit for bit";
}

TEST_F(NavigationTest, AStepIsHeldByWallsSlidesAlongThemAndFollowsTheGroundsHeight) {
    addWall(world, wallMin, wallMax);
    // The box starts below the ground and its top is at 0.5, so its side leaves no gap at ground
    // level.
    addWall(world, {10, -1, -5}, {20, 0.5f, 5}, "Platform");  // a half-metre step up
    struct Case {
        const char* what;
        Vec3 from, toward;
        Vec3 min, max;  // where the step must end
    };
    // On open ground min and max are the same point, so the step must land exactly. The wall's
    // face is at x = -0.5, and a held step ends 0.4 to 1.1 m before it. The sliding case loses its
    // way in x but still covers its 4 m in z, give or take 0.1.
    const Case cases[] = {
        {"on open ground", {-20, 0, 20}, {-19, 0, 21}, {-19, 0, 21}, {-19, 0, 21}},
        {"into the wall", {-5, 0, 0}, {5, 0, 0}, {-1.6f, 0, -0.01f}, {-0.9f, 0, 0.01f}},
        {"along the wall, sliding", {-3, 0, 0}, {5, 0, 4}, {-1.6f, 0, 3.9f}, {-0.9f, 0, 4.1f}},
        // The mesh's heights away from level ground are its detail mesh's,
        // within a cell's height.
        {"up onto the platform", {8, 0, 0}, {15, 0, 0}, {15, 0.5f - 0.25f, -0.01f}, {15, 0.5f + 0.25f, 0.01f}},
        {"past the ground's end", {45, 0, -30}, {55, 0, -30}, {48.5f, 0, -30.01f}, {50, 0, -29.99f}},
    };
    for (const Case& c : cases) {
        const auto at = navigation().walk(c.from, c.toward);
        ASSERT_TRUE(at) << c.what;
        EXPECT_TRUE(at->x >= c.min.x && at->x <= c.max.x && at->y >= c.min.y && at->y <= c.max.y && at->z >= c.min.z &&
                    at->z <= c.max.z)
            << c.what << ": " << at->x << ", " << at->y << ", " << at->z;
    }
    // The start is 150 m past the ground's edge, and the answer is empty rather than the start
    // handed back.
    EXPECT_FALSE(navigation().walk({200, 0, 0}, {201, 0, 0})) << "off the mesh";
}

TEST(NavigationWithoutSurface, ASceneWithoutASurfaceHasNoWalkableGround) {
    World world;
    // The same kind of collider that shapes the mesh in the other tests is not enough by itself to
    // make ground walkable.
    addWall(world, {-50, -1, -50}, {50, 0, 50}, "Ground");
    EXPECT_FALSE(Navigation::of(world).nearestPoint({0, 0, 0}, 100));
    EXPECT_TRUE(Navigation::of(world).path({0, 0, 0}, {5, 0, 0}).corners.empty());
}

// Adds an agent with a speed of 6 at (-10, 0, 0), on the straight line that the fixture's wall
// would cross. The tests send it off, let frames run and compare where it stands.
class NavMeshAgentTest : public NavigationTest {
protected:
    NavMeshAgentTest() {
        GameObject& lion = world.createObject("Lion");
        lion.setPosition({-10, 0, 0});
        agent = lion.addComponent<NavMeshAgent>();
        agent->speed = 6;
        // The lion is in place before the agent joins it and this first frame runs, so a test's
        // distances count from x = -10.
        world.step();
    }
    Vec3 at() const { return agent->gameObject().position(); }
    // Ten seconds of frames, the agent never within 0.4 m of the wall, and
    // then at `goal`.
    void walkClearOfTheWallTo(Vec3 goal) {
        bool clear = true;
        // 600 frames make ten seconds at 60 a second. The loop stops at the first frame too near
        // the wall, so the message below tells where that happened.
        for (int frame = 0; frame < 600 && clear; ++frame) {
            world.step();
            clear = !nearWall(at(), wallMin, wallMax, 0.4f);
        }
        EXPECT_TRUE(clear) << "it stood at " << at().x << ", " << at().z;
        EXPECT_EQ(at(), goal);
    }
    NavMeshAgent* agent;
};

TEST_F(NavMeshAgentTest, TheAgentWalksAtItsSpeedOverTheGroundAndStopsAtItsDestination) {
    ASSERT_TRUE(agent->SetDestination({20, 5, 0}));
    EXPECT_EQ(agent->destination, (Vec3{20, 0, 0})) << "the walkable point nearest the one it was sent to";
    // Two seconds at 6 m a second take it from -10 to 2, with 18 m left. One frame covers 0.1 m,
    // so the tolerance allows for about a frame and a half.
    world.advance(2);
    EXPECT_NEAR(at().x, 2, 0.15f) << "6 m a second";
    EXPECT_NEAR(agent->remainingDistance(), 18, 0.15f);
    // The remaining 18 m need three seconds; the two to spare would show an agent that overshoots
    // or drifts.
    world.advance(5);
    EXPECT_EQ(at(), (Vec3{20, 0, 0})) << "it arrives and goes no further";
    EXPECT_NEAR(agent->gameObject().rotation().toEuler().y, 90, 1e-3) << "facing the way it went";
}

TEST_F(NavMeshAgentTest, AStoppingDistanceIsKeptAndAPointFarFromTheGroundIsRefused) {
    agent->stoppingDistance = 2;
    agent->SetDestination({0, 0, 0});
    world.advance(5);
    // It covers 8 of the 10 m and halts 2 short, well within the five seconds.
    EXPECT_NEAR(at().x, -2, 1e-4);
    EXPECT_FALSE(agent->SetDestination({500, 0, 0})) << "no walkable ground within reach";
    EXPECT_EQ(agent->destination, (Vec3{0, 0, 0})) << "the last destination is kept";
    agent->ResetPath();
    agent->SetDestination({0, 0, 20});
    // The way is cleared before any frame could use it. Had it survived, the second that follows
    // would carry the agent up to 6 m.
    agent->ResetPath();
    world.advance(1);
    EXPECT_NEAR(at().x, -2, 1e-4) << "reset, it stands";
}

TEST_F(NavMeshAgentTest, TheAgentGoesAroundAWallNeverThroughIt) {
    addWall(world, wallMin, wallMax);
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    walkClearOfTheWallTo({10, 0, 0});
}

TEST_F(NavMeshAgentTest, AWallPutUpAcrossItsWayTurnsTheAgentAside) {
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // Half a second brings the agent to about x = -7, still clear of the wall's place but already
    // following a straight way that the wall then cuts.
    world.advance(0.5);
    addWall(world, wallMin, wallMax);
    walkClearOfTheWallTo({10, 0, 0});
}

}  // namespace
}  // namespace frost::testing
