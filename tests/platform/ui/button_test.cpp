// Buttons: a press runs the bound actions of a shown, interactable button.
// Animators: the triggers asked of them, the latest kept.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

TEST(ButtonTest, PressCallsBoundActionsOnlyWhenInteractableAndShown) {
    World world;
    // The journal is shared by the whole program, so entries of earlier tests would spoil the
    // count at the end.
    Recorder::journal().clear();
    GameObject& target = world.createObject("t");
    auto* r = target.addComponent<Recorder>();
    r->label = "t";
    GameObject& b = world.createObject("b");
    auto* button = b.addComponent<Button>();
    button->onClick.add({&target, &typeOf<Recorder>(), typeOf<Recorder>().operation("Pong", Argument{3}), Argument{3}});
    EXPECT_TRUE(button->Press());
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    // Made interactable again so that being hidden is the only reason left for the next refusal.
    button->interactable = true;
    b.setActive(false);
    EXPECT_FALSE(button->Press());
    // Of the three presses only the first may reach the target, with its fixed argument 3.
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "t.pong3"), 1);
}

TEST(AnimatorTest, KeepsTheLatestTriggersInTheOrderAsked) {
    World world;
    auto* animator = world.createObject("box").addComponent<Animator>();
    for (int i = 0; i < 40; ++i) animator->SetTrigger("Toggle" + std::to_string(i));
    std::vector<std::string> latest;
    // The first name expected is 40 less the number kept: if 8 were kept, the list would run from
    // Toggle32 to Toggle39. The cast keeps the subtraction signed, like the loop variable.
    for (int i = 40 - static_cast<int>(Animator::kKeptTriggers); i < 40; ++i)
        latest.push_back("Toggle" + std::to_string(i));
    EXPECT_EQ(animator->triggers(), latest);
    EXPECT_EQ(animator->lastTrigger, "Toggle39");
}

}  // namespace
}  // namespace frost::testing
