// The HUD's grenade counter: set from the player's count at the start and a
// second later, counted down by each throw and up by each crate collected,
// left alone (with a warning) when it does not hold a whole number; and the
// on-screen buttons it puts back in their released state.

#include <gtest/gtest.h>

#include <functional>

#include "condition/gernade_text_decrease.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "kits/throwable_pickup.h"
#include "platform/script.h"
#include "support/game_content.h"

namespace {

// Checks that the HUD label follows the player's grenades through start, throws and crates. The
// fixture gives the registry the player, the label object and both buttons, and leaves the counter
// without a direct link to any of them, so the counter has to reach them through the registry. A
// test sets its starting values, steps the world once so the counter's start fills the label, and
// then acts on the counter directly, through the throw event or through a crate. The label's text
// and the player's throwableCount are two separate numbers, and a countdown works from the text.
class GrenadeCounterTest : public ::testing::Test {
protected:
    GrenadeCounterTest() {
        frost::GameObject& p = world.createObject("Player");
        p.setTag("Player");
        thrower = p.addComponent<kits::PlayerController>();
        p.addComponent<frost::Rigidbody>()->isKinematic = true;
        p.addComponent<frost::CapsuleCollider>();
        label = world.createObject("GrenadeCount").addComponent<frost::TextLabel>();
        registry = world.createObject("Registry").addComponent<PlayerReferences>();
        registry->player = &p;
        registry->gernadeCount = &label->gameObject();
        registry->shootButton = &button("ShootButton", "Fire");
        registry->gernadeButton = &button("GrenadeButton", "Throw");
        counter = world.createObject("Grenade Counter").addComponent<GernadeTextDecrease>();
    }
    frost::GameObject& button(const std::string& name, const std::string& virtualButton) {
        frost::GameObject& o = world.createObject(name);
        o.addComponent<frost::OnScreenButton>()->buttonName = virtualButton;
        return o;
    }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
    kits::PlayerController* thrower;
    frost::TextLabel* label;
    PlayerReferences* registry;
    GernadeTextDecrease* counter;
};

// The expected 3 is the controller's default throwableCount, since nothing here sets it. The
// countdown has no floor at zero: a fourth call turns "0" into "-1".
TEST_F(GrenadeCounterTest, ThreeGrenadesCountDownToZeroAndOnBelowIt) {
    world.step();
    EXPECT_EQ(label->text, "3");
    for (const char* shown : {"2", "1", "0", "-1"}) {
        counter->DeCreaseGernadeCount();
        EXPECT_EQ(label->text, shown);
    }
}

TEST_F(GrenadeCounterTest, ACountChangedInTheFirstSecondShowsFromOneSecondAfterStart) {
    world.step();
    thrower->throwableCount = 5;
    // 0.9 and then 0.2 seconds bracket the second reading: at 0.9 the label still holds the count
    // read at start, and at 1.1 the new count has replaced it.
    world.advance(0.9);
    EXPECT_EQ(label->text, "3");
    world.advance(0.2);
    EXPECT_EQ(label->text, "5");
}

TEST_F(GrenadeCounterTest, ALabelThatIsNotAWholeNumberIsLeftAsItIsWithAWarning) {
    world.step();
    // The first six texts fail as whole numbers: "4 " for its trailing space and "99999999999"
    // because it does not fit 32 bits. The last one does parse, but one less would not fit, so it
    // gets the other message. Hence the counts of 6 and 1 below.
    for (const char* shown : {"", "three", "2.5", "+-1", "4 ", "99999999999", "-2147483648"}) {
        label->text = shown;
        counter->DeCreaseGernadeCount();
        EXPECT_EQ(label->text, shown);
    }
    EXPECT_EQ(logged("not a whole number; it is left as it is"), 6);
    EXPECT_EQ(logged("cannot go below the 32-bit limit"), 1);
    label->text = "+7";
    counter->DeCreaseGernadeCount();
    EXPECT_EQ(label->text, "6") << "a sign is a whole number's own";
}

TEST_F(GrenadeCounterTest, TheRegistryIsLookedUpAgainWhenItWasNotThereAtStart) {
    // An inactive registry is not found at start, so the label is never filled and one message is
    // logged. The countdown then searches again, which is why a label set by hand to "4" can still
    // reach "3".
    registry->gameObject().setActive(false);
    world.step();
    EXPECT_EQ(logged("GernadeTextDecrease.SetGernadeCount: the scene has no PlayerReferences"), 1);
    registry->gameObject().setActive(true);
    label->text = "4";
    counter->DeCreaseGernadeCount();
    EXPECT_EQ(label->text, "3");
}

TEST_F(GrenadeCounterTest, AHeldButtonReadsAsReleasedAfterItsReset) {
    world.step();
    frost::Input& input = frost::Input::of(world);
    // The step between press and reset shows that the hold outlasts a frame. No step follows the
    // reset, so the release must be visible to readers at once.
    auto heldUntilReset = [&](const char* button, const std::function<void()>& reset) {
        input.press(button);
        world.step();
        EXPECT_TRUE(input.held(button));
        reset();
        EXPECT_FALSE(input.held(button)) << button;
    };
    heldUntilReset("Fire", [&] { counter->ShootButtonSetUpState(); });
    heldUntilReset("Throw", [&] { counter->GernadeButtonSetUpState(); });
    registry->shootButton = nullptr;
    counter->ShootButtonSetUpState();
    EXPECT_EQ(logged("PlayerReferences.shootButton has no on-screen button handler"), 1);
}

TEST_F(GrenadeCounterTest, AThrowSpendsAGrenadeAndItsEventCountsTheLabelDown) {
    world.step();
    // Builds the binding by hand: a target object, a component type and an operation looked up by
    // name. The empty argument list selects the form that takes no arguments. One press then
    // lowers both numbers from 3 to 2.
    frost::Binding countDown;
    countDown.target = &counter->gameObject();
    countDown.type = &GernadeTextDecrease::typeInfo();
    countDown.operation = countDown.type->operation("DeCreaseGernadeCount", std::vector<frost::Argument>{});
    thrower->onThrow.add(std::move(countDown));
    frost::Input::of(world).press("Throw");
    world.step();
    EXPECT_EQ(thrower->throwableCount, 2);
    EXPECT_EQ(label->text, "2");
    // With nothing left the throw returns false and its event does not fire. The label stays at
    // "2" although the count is now 0, because only the event moves it here.
    thrower->throwableCount = 0;
    EXPECT_FALSE(thrower->ThrowGrenade()) << "none left to throw";
    EXPECT_EQ(label->text, "2");
}

class GrenadeCrateTest : public GrenadeCounterTest {
protected:
    // Clones the shipped crate template at a point. The world owns the clone, so the returned
    // reference is good only until the crate is collected.
    kits::ThrowablePickup& crate(frost::Vec3 at) {
        const frost::Template t = content(world).loadTemplate("pickups/dynamite_crate");
        return *world.instantiate(t, at, {})->getComponent<kits::ThrowablePickup>();
    }
};

TEST_F(GrenadeCrateTest, ACrateOfTwoCollectedWithTheLabelAtOneShowsThree) {
    thrower->throwableCount = 1;
    world.step();
    // A Ref reads as empty once its object is destroyed, so it can be tested after the pickup,
    // where a plain reference would dangle. The crate is placed at the origin because the player
    // was never moved from there.
    frost::Ref<frost::GameObject> held = &crate({0, 0, 0}).gameObject();
    world.runFrames(3);
    EXPECT_EQ(label->text, "3");
    EXPECT_EQ(thrower->throwableCount, 3) << "the crate's dynamite goes to the player's throw component";
    EXPECT_FALSE(held) << "and the crate is gone";
}

// A crate is taken whole or not at all: 9 + 2 = 11 passes the maximum of 10, so the count is not
// topped up to 10 and the crate stays.
TEST_F(GrenadeCrateTest, ACrateThatDoesNotFitStaysAndTheLabelKeepsItsCount) {
    thrower->throwableCount = 9;
    world.step();
    kits::ThrowablePickup& full = crate({0, 0, 0});
    world.runFrames(3);
    EXPECT_EQ(label->text, "9");
    EXPECT_EQ(thrower->throwableCount, 9) << "two more would pass the maximum of 10";
    EXPECT_TRUE(full.isActiveAndEnabled()) << "it stays to be collected later";
}

}  // namespace
