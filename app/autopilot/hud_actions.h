#pragma once
// What the story autopilot does with the HUD's own controls, as a player
// does: walks to the horse, mounts it with the mount button and switches the
// camera to auto mode with the camera-mode button; and, through the pause
// menu's settings panel, moves a sensitivity slider.

#include <string>

#include "autopilot/player_actions.h"
#include "platform/core/world.h"

namespace frost::app {

class HudActions {
public:
    HudActions(World& world, PlayerActions& actions) : world_(world), actions_(actions) {}

    // Mounts the scene's horse and toggles the camera; returns the camera
    // mode then stored ("auto" or "swipe"), or why the ride did not happen.
    std::string rideWithTheCameraToggled();
    // Pauses, opens the settings panel, drags the horizontal sensitivity
    // slider to `value`, closes the panel and resumes; returns what the
    // store and the camera then hold.
    std::string moveHorizontalSensitivity(float value);

private:
    World& world_;
    PlayerActions& actions_;
};

}  // namespace frost::app
