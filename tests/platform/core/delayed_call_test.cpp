// Delayed calls of an operation by name.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    // The journal is static and outlives each test, so it is cleared here. The world is declared
    // before r because r refers to a component inside it.
    DelayedCallTest() : r(*world.createObject("r").addComponent<Recorder>()) { Recorder::journal().clear(); }
    int pings() const { return static_cast<int>(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r.ping")); }
    World world;
    Recorder& r;
};

TEST_F(DelayedCallTest, RunsAfterItsGameSeconds) {
    r.invoke("Ping", 1);
    EXPECT_TRUE(r.isInvoking("Ping"));
    // The two advances stop at 0.95 and 1.05 seconds, either side of the due time of 1, which
    // leaves room for the length of a frame.
    world.advance(0.95);
    EXPECT_EQ(pings(), 0);
    world.advance(0.1);
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(r.isInvoking("Ping"));
}

TEST_F(DelayedCallTest, CancelledByNameAndHeldAtTimeScaleZero) {
    r.invoke("Ping", 0.5f);
    r.cancelInvoke("Ping");
    world.advance(1);
    EXPECT_EQ(pings(), 0);
    r.invoke("Ping", 0.5f);
    // The scale is set after the call is requested, so this covers a call already waiting.
    world.time().setTimeScale(0);
    world.advance(10);
    EXPECT_EQ(pings(), 0) << "a paused game holds delayed calls";
    world.time().setTimeScale(1);
    world.advance(0.6);
    EXPECT_EQ(pings(), 1);
}

// Whether the object or only the component goes, the call goes with it,
// and a component made in the slot it left does not get it.
TEST_F(DelayedCallTest, DiesWithItsObjectOrComponent) {
    for (const bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Recorder& target = *world.createObject("t").addComponent<Recorder>();
        // The label makes the target's calls count in pings(); the fixture's own recorder has none
        // pending here.
        target.label = "r";
        target.invoke("Ping", 0.1f);
        if (wholeObject)
            world.destroy(target.gameObject());
        else
            world.destroy(target);
        // The step lets the destruction finish before the next component is made, so that it can
        // take the freed slot. It carries the same label, so a call that reached it by mistake
        // would be counted.
        world.step();
        world.createObject("next").addComponent<Recorder>()->label = "r";
        Recorder::journal().clear();
        world.advance(1);
        EXPECT_EQ(pings(), 0);
    }
}

TEST_F(DelayedCallTest, DueCallsRunInDueOrder) {
    GameObject& o = world.createObject("s");
    auto* s = o.addComponent<Recorder>();
    s->label = "s";
    // The later call is requested first, so running them in order of request would fail the test.
    r.invoke("Ping", 0.3f);
    s->invoke("Ping", 0.1f);
    world.advance(0.5);
    const auto& j = Recorder::journal();
    const auto first = std::find(j.begin(), j.end(), "s.ping");
    const auto second = std::find(j.begin(), j.end(), "r.ping");
    // Both entries must exist before their positions are compared: a missing r.ping would give the
    // end, which lies after any entry found.
    ASSERT_NE(first, j.end());
    ASSERT_NE(second, j.end());
    EXPECT_LT(first, second);
}

}  // namespace
}  // namespace frost::testing
