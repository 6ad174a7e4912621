// The vector helpers the scripts steer by: a direction of a vector of no
// length, easing held to its goal, a step towards a point that never passes
// it, and points of an object's own space placed in the world.

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace frost::testing {
namespace {

void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST(MathTest, AVectorOfNoLengthHasNoDirectionAndGivesZeroNotNaN) {
    const Vec3 none = normalized({0, 0, 0});
    EXPECT_EQ(none, (Vec3{0, 0, 0}));
    EXPECT_FALSE(std::isnan(none.x));
    expectNear(normalized({0, 3, -4}), {0, 0.6f, -0.8f}, "a direction has unit length");
}

TEST(MathTest, EasingIsHeldToItsGoalHoweverLongTheFrame) {
    const Vec3 from{0, 0, 0}, to{0, 0, -6};
    expectNear(lerp(from, to, 1.0f / 6), {0, 0, -1}, "a sixth of the way");
    expectNear(lerp(from, to, 30), to, "a frame time far past the goal stops at it");
    expectNear(lerp(from, to, -2), from, "and none before the start");
}

TEST(MathTest, AStepTowardsAPointArrivesExactlyAndNeverOvershoots) {
    struct Case {
        Vec3 current;
        float maxStep;
        Vec3 expected;
    };
    const Vec3 target{200, 0, 0};
    for (const Case c : {Case{{0, 0, 0}, 2, {2, 0, 0}}, Case{{199, 0, 0}, 2, target}, Case{{200, 0, 0}, 2, target},
                         Case{{0, 0, 0}, 1000, target}, Case{{0, 0, 0}, 0, {0, 0, 0}}})
        EXPECT_EQ(moveTowards(c.current, target, c.maxStep), c.expected)
            << "from " << c.current.x << " by at most " << c.maxStep;
}

TEST(MathTest, APointOfAnObjectsOwnSpaceStandsWhereItsTransformPutsIt) {
    World world;
    GameObject& base = world.createObject("Base");
    base.setPosition({10, 1, 0});
    base.setRotation(Quaternion::euler({0, 90, 0}));
    base.setLocalScale({2, 2, 2});
    GameObject& child = world.createObject("Camera", &base);
    child.setLocalPosition({0, 0, -4});
    expectNear(base.transformPoint({0, 0, -4}), {2, 1, 0}, "turned a quarter to face +x, 4 m behind at twice the size");
    expectNear(base.transformPoint({0, 0, -4}), child.position(), "as the hierarchy places a child");
}

}  // namespace
}  // namespace frost::testing
