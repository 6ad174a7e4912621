#pragma once
// What `play --free` does in the open world before its fights and deaths,
// through the player's seat and the bot's walks, one line each: throws two grenades and collects a crate of dynamite,
// stands the follow rig's camera against its wall and turns the rig with the
// stick, sees the lion catch up, replays the campfire's sparks, switches the
// gun cameras, goes round the effect showcase, drops chips on the board,
// rides so that the shown route switches, and notes the wagon and the
// horse's sound.

#include <functional>
#include <iosfwd>
#include <string>

#include "autopilot/player_view.h"
#include "bots/bot.h"
#include "bots/seat/seat.h"
#include "platform/core/world.h"
#include "session/frame_pacer.h"

namespace frost::app {

class FreePlayTour {
public:
    FreePlayTour(World& world, FramePacer& pacer, bots::Seat& seat, bots::Bot& bot, std::ostream& out)
        : world_(world), pacer_(pacer), seat_(seat), bot_(bot), view_(world), out_(out) {}

    void run();

private:
    // Frames for `gameSeconds` of game time.
    void play(double gameSeconds);
    // Frames until `done`, for at most `gameSeconds`; the game seconds it
    // took, or -1 when it did not come.
    double until(const std::function<bool()>& done, double gameSeconds);
    // The scene's object of that name; null (and a line saying so) when the
    // scene has none.
    GameObject* find(const std::string& name, const char* sight);
    void walkTo(const GameObject& there, float arrival);
    // A touch of a virtual button for a frame.
    void touch(const std::string& button);

    void grenades();
    void followRig();
    void companion();
    void campfire();
    void gunCameras();
    void effectShowcase();
    void chipBoard();
    void routes();
    void ambience();

    World& world_;
    FramePacer& pacer_;
    bots::Seat& seat_;
    bots::Bot& bot_;
    PlayerView view_;  // read only
    std::ostream& out_;
};

}  // namespace frost::app
