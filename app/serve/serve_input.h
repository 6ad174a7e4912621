#pragma once
// The page's keyboard and mouse as the game's input. The protocol speaks of
// virtual input only: the axes "Horizontal" and "Vertical" and the player's
// buttons (Fire, AimHigh, Mount, PickUp, Melee, Throw), pressed and let go, and an
// aim on the ground. The axes go to the runtime's on-screen stick, which the
// kit's player controller walks the player (or rides the horse) by; the
// buttons are mapped onto what the runtime offers today: Fire shoots the
// kit's gun at the aim (AimHigh held: at head height), Mount asks the horse
// kit, PickUp steps onto the nearest pickup, Melee swings the knife, Throw
// holds the runtime's button that the kit throws a grenade on.
//
// The axes are the runtime's on-screen stick's, which the game's scripts
// (the cameras) read too. What the mapping does is told, as it does it, in
// the scenario language's words (`axis Horizontal 1`, `fire at 3 1.1 4`,
// `press Throw`), so that a recording of the page's input replays as a
// scenario.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "serve/serve_request.h"

namespace frost::app::serve {

class InputMapping {
public:
    // How far a pickup or an enemy may be for PickUp and Melee to reach it.
    static constexpr float kReach = 3;

    explicit InputMapping(World& world) : world_(world) {}

    // Where the lines that carry out what the mapping does go, as it does it.
    using Note = std::function<void(std::string line)>;
    void noting(Note note) { note_ = std::move(note); }

    // Takes the page's change of input between frames. A button's press acts
    // at once (as a tap on the phone does); the result says what it did.
    std::string apply(const InputCommand& input);
    // Lets go of every axis and button.
    void release();

    bool held(const std::string& button) const;

private:
    std::string press(const std::string& button);
    std::string fire();
    std::string mount();
    std::string pickUp();
    std::string melee();
    void face(GameObject& player, float dx, float dz);
    void setAxis(const std::string& name, float value);
    void note(std::string line) const {
        if (note_) note_(std::move(line));
    }

    World& world_;
    Note note_;
    std::vector<std::string> held_;
    std::optional<Vec2> aim_;
};

}  // namespace frost::app::serve
