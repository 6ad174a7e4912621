#pragma once
// What the story's driver does with the HUD's own controls, through the
// player's seat: switches the camera mode with its button while the player
// rides, and, through the pause menu's settings panel, drags a sensitivity
// slider.

#include <string>

#include "bots/seat/seat.h"
#include "platform/core/world.h"

namespace frost::app {

class HudActions {
public:
    HudActions(World& world, bots::Seat& seat) : world_(world), seat_(seat) {}

    // Presses the camera-mode button; returns the camera mode then stored
    // ("auto" or "swipe"), or that no such button is shown.
    std::string toggleCameraMode();
    // Pauses, opens the settings panel, drags the horizontal sensitivity
    // slider to `value`, closes the panel and resumes; returns what the
    // store and the camera then hold.
    std::string moveHorizontalSensitivity(float value);

private:
    World& world_;
    bots::Seat& seat_;
};

}  // namespace frost::app
