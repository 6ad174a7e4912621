/*
 * Finds the virtual button and the counter label of the HUD's grenades and follows the label
 * through a level. The caller announces each throw just before touching the button; from the first
 * one on, every observed frame rereads the label, and the report gives the first and last
 * readings.
 */
#include "autopilot/grenade_watch.h"

#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "platform/input/on_screen_button.h"
#include "platform/ui/text_label.h"

namespace frost::app {

std::string grenadeButton(World& world) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    GameObject* button = registry ? registry->gernadeButton.get() : nullptr;
    // A button hidden by itself or by a parent counts as none, which gives the empty name.
    const auto* handler = button && button->activeInHierarchy() ? button->getComponent<OnScreenButton>() : nullptr;
    return handler ? handler->buttonName : std::string();
}

std::string grenadeLabel(World& world) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    GameObject* counter = registry ? registry->gernadeCount.get() : nullptr;
    const auto* label = counter ? counter->getComponent<TextLabel>() : nullptr;
    return label ? label->text : "none";
}

void GrenadeWatch::begin(const GameObject& level) {
    before_.clear();
    shown_.clear();
    throws_ = 0;
    const auto* controller = level.getComponent<LevelController>();
    throwing_ = controller && controller->dependOnZombiesKill;
}

void GrenadeWatch::thrown() {
    // Only the first throw sets before_, so later ones leave the starting count alone.
    if (throws_ == 0) before_ = grenadeLabel(world_);
    ++throws_;
}

void GrenadeWatch::observe() {
    if (throws_ > 0) shown_ = grenadeLabel(world_);
}

std::string GrenadeWatch::report() {
    if (throws_ == 0) return {};
    const std::string seen =
        "grenades: the label went from " + before_ + " to " + shown_ + " over " + std::to_string(throws_) + " throws";
    // Also makes throwing() true again on a kill level until begin runs for the next one.
    throws_ = 0;
    return seen;
}

}  // namespace frost::app
