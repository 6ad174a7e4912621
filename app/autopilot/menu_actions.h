#pragma once
// What the drivers do in the main menu, through the player's seat: start
// the game there (and, when asked, reset all progress from the settings panel and
// start again), read what the menu shows, choose the stored level's card,
// which the loading screen follows, or enter free roam through the loading
// panel. Each step prints one line.

#include <iosfwd>
#include <string>

#include "session/frame_pacer.h"
#include "bots/seat/seat.h"
#include "platform/core/world.h"

class MainMenuQualityController;

namespace frost::app {

class MenuActions {
public:
    MenuActions(World& world, FramePacer& pacer, bots::Seat& seat, std::ostream& out)
        : world_(world), pacer_(pacer), seat_(seat), out_(out) {}

    // Starts the game at the main menu; with `reset`, presses the settings
    // panel's reset and starts the game again. False when there is no menu.
    bool open(bool reset);
    // What the menu shows after a start, and whether the start granted the
    // starting coins (`coinsBefore`: the balance before the menu started).
    void describe(const char* when, int coinsBefore) const;
    // The play button, then the card of the stored level; false when the
    // card took no press.
    bool chooseStoredLevel();
    // The free-roam button; returns when free play has replaced the menu
    // (false if it has not after a while), printing what the loading panel read.
    bool enterFreeRoam();

private:
    MainMenuQualityController* menu() const;
    bool start(const char* when);

    World& world_;
    FramePacer& pacer_;
    bots::Seat& seat_;
    std::ostream& out_;
};

}  // namespace frost::app
