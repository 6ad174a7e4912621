/*
 * Presses the HUD's grenade button through its on-screen handler and reads the counter label that
 * goes with it. On a kill level the plan queues one goal per throw, the first of which notes the
 * label before pressing. Once a press has landed, each observed frame rereads the label, and the
 * report joins the first and last readings into one line.
 */
#include "autopilot/grenade_actions.h"

#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "platform/input/on_screen_button.h"
#include "platform/ui/text_label.h"

namespace frost::app {

bool pressGrenadeButton(World& world) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    GameObject* button = registry ? registry->gernadeButton.get() : nullptr;
    auto* handler = button ? button->getComponent<OnScreenButton>() : nullptr;
    if (handler == nullptr) return false;
    handler->SetDownState();
    return true;
}

std::string grenadeLabel(World& world) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    GameObject* counter = registry ? registry->gernadeCount.get() : nullptr;
    const auto* label = counter ? counter->getComponent<TextLabel>() : nullptr;
    return label ? label->text : "none";
}

void GrenadeActions::plan(GameObject& level, std::deque<Goal>& goals) {
    before_.clear();
    shown_.clear();
    throws_ = 0;
    const auto* controller = level.getComponent<LevelController>();
    if (controller == nullptr || !controller->dependOnZombiesKill) return;
    for (int i = 0; i < kThrows; ++i)
        goals.push_back([this] {
            // Read before the press, so that before_ holds the count as it stood ahead of the
            // first throw.
            if (throws_ == 0) before_ = grenadeLabel(world_);
            // A press that found no button is not counted, and the goal returns the same step
            // either way.
            if (pressGrenadeButton(world_)) ++throws_;
            return Step{true, 1};
        });
}

void GrenadeActions::observe() {
    if (throws_ > 0) shown_ = grenadeLabel(world_);
}

std::string GrenadeActions::report() {
    if (throws_ == 0) return {};
    const std::string seen =
        "grenades: the label went from " + before_ + " to " + shown_ + " over " + std::to_string(throws_) + " throws";
    // With the count back at zero, a second report stays empty until another throw.
    throws_ = 0;
    return seen;
}

}  // namespace frost::app
