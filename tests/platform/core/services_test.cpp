// Small runtime services: random source, opening addresses, the clock.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

// Checks three runtime services through their public calls. Two generators with one seed are drawn
// in lockstep, while the address and clock tests each build a World of their own and count its log
// entries by level, so a refused address or scale must show in the log as well as in the result.
TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int n = a.range(0, 3);
        EXPECT_EQ(n, b.range(0, 3));
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3) << "max is excluded";
        const float f = a.range(-360.0f, 360.0f);
        // The second generator makes the same draws with their results dropped; otherwise the
        // integers compared in the next round would come from different points of the sequence.
        b.range(-360.0f, 360.0f);
        EXPECT_GE(f, -360.0f);
        EXPECT_LE(f, 360.0f);
        const Vec2 p = a.insideUnitCircle();
        b.insideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    }
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range yields its min";
    EXPECT_NE(Random(1).next(), Random(2).next());
}

TEST(ApplicationTest, OnlyStoreAndSecureAddressesAreOpened) {
    World world;
    EXPECT_TRUE(world.application().openUrl("market://details?id=x"));
    EXPECT_TRUE(world.application().openUrl("https://example.org"));
    EXPECT_FALSE(world.application().openUrl("http://example.org"));
    EXPECT_FALSE(world.application().openUrl("file:///etc/passwd"));
    EXPECT_EQ(world.application().openedUrls().size(), 2u);
    EXPECT_EQ(world.log().count(LogLevel::Error), 2u);
}

TEST(TimeTest, BadScalesAreClampedAndLogged) {
    World world;
    world.time().setTimeScale(-1);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_EQ(world.log().count(LogLevel::Warning), 1u);
    world.time().setFixedDeltaTime(0);
    EXPECT_GT(world.time().fixedDeltaTime(), 0) << "a zero step would never end the fixed-step loop";
}

}  // namespace
}  // namespace frost::testing
