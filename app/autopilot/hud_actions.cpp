/*
 * Works the HUD's controls through the seat and reads back what came of it. The camera mode comes
 * from the stored preferences after its button is pressed; the sensitivity comes from the slider,
 * the preferences and the player's camera, so that one line shows whether the three agree.
 */
#include "autopilot/hud_actions.h"

#include <cstdio>

#include "flow/player_references.h"
#include "kits/third_person_camera.h"
#include "platform/store/storage.h"
#include "platform/ui/slider.h"
#include "progress/constants.h"

namespace frost::app {
namespace {
// The %g form drops trailing zeros, so 0.5 reads as 0.5 and 2 as 2.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

std::string HudActions::toggleCameraMode() {
    if (!seat_.pressControl("CameraModeButton")) return "no camera-mode button shown";
    // A stored 1 reads as auto; any other value, or none stored, reads as swipe.
    return prefs(world_).getInt(Constants::CamMode, 0) == 1 ? "auto" : "swipe";
}

std::string HudActions::moveHorizontalSensitivity(float value) {
    constexpr const char* kSlider = "HorizontalSensitivity";
    if (!seat_.pressControl("PauseButton") || !seat_.pressControl("SettingsButton")) return "no settings panel to open";
    const auto sliders = world_.findObjectsNamed(kSlider);
    const auto* slider = sliders.empty() ? nullptr : sliders.front()->getComponent<Slider>();
    // Copied now, because the drag below may change the slider's own value.
    const float before = slider ? slider->value : 0;
    const bool dragged = seat_.slide(kSlider, value);
    // The panel is closed and the game resumed before the drag is judged, so a missing slider does
    // not leave the game paused.
    seat_.pressControl("CloseSettingsButton");
    seat_.pressControl("ResumeButton");
    if (!dragged || slider == nullptr) return "no slider shown in the settings panel";
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    const auto* camera =
        registry && registry->playerCamera ? registry->playerCamera->getComponent<kits::ThirdPersonCamera>() : nullptr;
    return "moved from " + number(before) + " to " + number(slider->value) + "; stored " +
           number(prefs(world_).getFloat(Constants::CamSensitivityHorizontal, 0)) + ", camera " +
           (camera ? number(camera->sensitivityHorizontal) : std::string("missing"));
}

}  // namespace frost::app
