// The on-screen controls as scripts read them: the axes and their limits,
// a button's press and release as news for one frame, the on-screen
// button's handler, the pointer, and the immediate-mode GUI's buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace frost::testing {
namespace {

// Tests call the input between frames, and world.step() begins the next frame, in which those
// calls show as news. Held state changes at once, so the tests check it separately from the
// one-frame answers. The world is new for each test, so no button or axis carries over.
class InputTest : public ::testing::Test {
protected:
    // One frame has already run when a test makes its first call, so what it sees is not an effect
    // of the world's very first step.
    InputTest() { world.step(); }
    Input& input() { return Input::of(world); }
    World world;
};

TEST_F(InputTest, AnAxisIsHeldWithinMinusOneAndOneAndRefusesWhatIsNotANumber) {
    EXPECT_EQ(input().axis("Horizontal"), 0) << "an axis never set reads 0";
    struct Case {
        float set;
        float read;
    };
    // The order matters: the last case leaves the axis at -1, the value the refusal below is
    // checked against. Setting 3 reads back as 1, and -7 as -1.
    for (const Case c : {Case{1, 1}, Case{-0.25f, -0.25f}, Case{3, 1}, Case{-7, -1}}) {
        EXPECT_TRUE(input().setAxis("Horizontal", c.set));
        EXPECT_EQ(input().axis("Horizontal"), c.read) << "set to " << c.set;
    }
    // NaN compares false with both limits, so an ordinary clamp would let it through; it needs a
    // refusal of its own.
    EXPECT_FALSE(input().setAxis("Horizontal", std::nanf("")));
    EXPECT_EQ(input().axis("Horizontal"), -1) << "the refused value changes nothing";
    EXPECT_EQ(input().axis("Vertical"), 0) << "each axis is its own";
}

TEST_F(InputTest, APressAndAReleaseAreNewsForTheNextFrameOnly) {
    input().press("Throw");
    EXPECT_TRUE(input().held("Throw")) << "held at once";
    EXPECT_FALSE(input().downThisFrame("Throw")) << "the frame that saw it start has not begun";
    world.step();
    EXPECT_TRUE(input().downThisFrame("Throw"));
    world.step();
    EXPECT_FALSE(input().downThisFrame("Throw"));
    EXPECT_TRUE(input().held("Throw"));
    input().press("Throw");
    world.step();
    EXPECT_FALSE(input().downThisFrame("Throw")) << "pressing a held button again is nothing new";
    input().release("Throw");
    world.step();
    EXPECT_TRUE(input().upThisFrame("Throw"));
    EXPECT_FALSE(input().held("Throw"));
    world.step();
    EXPECT_FALSE(input().upThisFrame("Throw"));
}

TEST_F(InputTest, AHeldOnScreenButtonReadsAsReleasedAfterItsReset) {
    auto* handler = world.createObject("ShootButton").addComponent<OnScreenButton>();
    handler->buttonName = "Fire";
    handler->SetDownState();
    world.step();
    EXPECT_TRUE(input().held("Fire"));
    handler->SetUpState();
    // The release ends the hold before any step, while its news waits for the next frame.
    EXPECT_FALSE(input().held("Fire"));
    world.step();
    EXPECT_TRUE(input().upThisFrame("Fire"));
}

TEST_F(InputTest, ATapBetweenFramesIsSeenGoingDownInTheNextFrame) {
    input().movePointer({300, 200});
    input().pressPointer();
    // Both calls come before the step, so the pointer is already up when the frame begins; the
    // press has to be remembered apart from the held state.
    input().releasePointer();
    EXPECT_FALSE(input().pointerHeld());
    world.step();
    EXPECT_TRUE(input().pointerDownThisFrame());
    EXPECT_EQ(input().pointerPosition(), (Vec2{300, 200}));
    world.step();
    EXPECT_FALSE(input().pointerDownThisFrame());
}

TEST_F(InputTest, SwipesBetweenFramesAddUpForTheNextFrameOnly) {
    input().swipe({0.25f, -0.5f});
    input().swipe({0.25f, 0.125f});
    // The whole swipe is dropped, not just its bad half: if its y of 1 were kept, the sum would be
    // 0.625 instead of -0.375.
    input().swipe({std::nanf(""), 1});
    input().swipe({INFINITY, 0});
    EXPECT_EQ(input().swipeThisFrame(), (Vec2{})) << "the frame that saw them has not begun";
    world.step();
    // These fractions are sums of powers of two, which floats hold exactly, so exact comparison is
    // sound.
    EXPECT_EQ(input().swipeThisFrame(), (Vec2{0.5f, -0.375f})) << "added up, with what is not a number dropped";
    world.step();
    EXPECT_EQ(input().swipeThisFrame(), (Vec2{})) << "a swipe turns one frame's camera, not the next";
}

// A GUI button that tells, in the GUI pass, whether it was pressed.
class NextButton : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<NextButton>("NextButton").build();
        return type;
    }
    // Adding the result, rather than storing it, would show a tap that was counted twice in one
    // frame.
    void OnGui() override { presses += guiButton(world(), {10, 10, 150, 75}); }
    int presses = 0;
};

TEST_F(InputTest, AGuiButtonCountsFromTheTopOfTheScreenTheGameRendersTo) {
    auto* next = world.createObject("FX").addComponent<NextButton>();
    Display::of(world).setResolution(854, 480, true);
    struct Case {
        Vec2 pointer;  // from the bottom-left corner
        bool pressed;
    };
    // The button covers x 10 to 160 and y 10 to 85 from the top. A pointer at y 395 is 480 - 395 =
    // 85 from the top, so the second case is the far corner, which still counts; the last two lie
    // one unit beyond the right and lower edges.
    for (const Case c : {Case{{20, 460}, true}, Case{{160, 395}, true}, Case{{20, 20}, false}, Case{{161, 460}, false},
                         Case{{20, 480 - 86}, false}}) {
        const int before = next->presses;
        input().movePointer(c.pointer);
        input().pressPointer();
        // The pointer is up again before the step, so the next case starts with a fresh press.
        input().releasePointer();
        world.step();
        EXPECT_EQ(next->presses - before, c.pressed ? 1 : 0) << "a tap at " << c.pointer.x << ", " << c.pointer.y;
    }
    world.step();
    EXPECT_EQ(next->presses, 2) << "nothing new without a tap";
}

}  // namespace
}  // namespace frost::testing
