#include "autopilot/hud_actions.h"

#include <cstdio>

#include "flow/game_play_hud.h"
#include "flow/player_references.h"
#include "kits/horse_controller.h"
#include "kits/third_person_camera.h"
#include "platform/store/storage.h"
#include "platform/ui/slider.h"
#include "progress/constants.h"

namespace frost::app {
namespace {
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

std::string HudActions::rideWithTheCameraToggled() {
    const auto horses = world_.findObjectsOfType<kits::HorseController>();
    const auto* hud = world_.findObjectOfType<GamePlayHud>();
    if (horses.empty() || hud == nullptr) return "no horse";
    actions_.moveTo(horses.front()->gameObject().position());
    actions_.press("MountButton");
    if (!hud->isHorseMounted) return "the horse took no rider";
    actions_.press("CameraModeButton");
    return prefs(world_).getInt(Constants::CamMode, 0) == 1 ? "auto" : "swipe";
}

std::string HudActions::moveHorizontalSensitivity(float value) {
    const auto sliders = world_.findObjectsNamed("HorizontalSensitivity");
    auto* slider = sliders.empty() ? nullptr : sliders.front()->getComponent<Slider>();
    if (slider == nullptr || !actions_.press("PauseButton") || !actions_.press("SettingsButton"))
        return "no settings panel to open";
    const float before = slider->value;
    slider->SetValue(value);
    actions_.press("CloseSettingsButton");
    actions_.press("ResumeButton");
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    const auto* camera =
        registry && registry->playerCamera ? registry->playerCamera->getComponent<kits::ThirdPersonCamera>() : nullptr;
    return "moved from " + number(before) + " to " + number(slider->value) + "; stored " +
           number(prefs(world_).getFloat(Constants::CamSensitivityHorizontal, 0)) + ", camera " +
           (camera ? number(camera->sensitivityHorizontal) : std::string("missing"));
}

}  // namespace frost::app
