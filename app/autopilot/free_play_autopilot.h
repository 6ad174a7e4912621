#pragma once
// A free-play run headless, through the player's seat and the bot: the game
// starts at the main menu, whose free-roam button leads to free play; the
// player starts at a random start point, roams and fights, is left to the
// enemies until they kill it, pays for a revival, is killed again without
// the coins for another and declines, which returns to the main menu. One
// line per event.

#include <functional>
#include <iosfwd>

#include "session/frame_pacer.h"
#include "autopilot/menu_actions.h"
#include "autopilot/play_report.h"
#include "autopilot/player_view.h"
#include "bots/bot.h"
#include "bots/seat/seat.h"
#include "platform/core/world.h"

namespace frost::app {

class FreePlayAutopilot {
public:
    // `reset`: the main menu's reset runs first.
    FreePlayAutopilot(World& world, std::ostream& out, std::ostream& err, bool realtime, bool reset,
                      ReportOptions report = {});
    // 0 when both the paid and the refused revival happened and the main menu
    // is reached; kInterruptedExit when stopped by Ctrl-C or SIGTERM; 1 when
    // it gave up (patience.h), saying where and why.
    int run();

private:
    int playThrough();
    bool waitUntil(const std::function<bool()>& done, double gameSeconds);
    void play(double gameSeconds);
    // Goes to the first enemy group and fights what it sees for a while; the
    // coins picked up meanwhile.
    int roam(double gameSeconds);
    // Stands unarmed until the enemies have killed the player, and reads the death panel.
    bool die(const char* what);
    // Buys with the shop's button of that name; the coins paid.
    int buy(const char* button);
    bool press(const char* button);

    World& world_;
    PlayReport report_;
    std::ostream& err_;
    FramePacer pacer_;
    bots::Seat seat_;
    bots::Bot bot_;
    PlayerView view_;  // read only
    MenuActions menu_;
    bool reset_;
};

}  // namespace frost::app
