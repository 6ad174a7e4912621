#pragma once
// The page's keyboard and mouse as the game's input. The protocol speaks of
// virtual input only: the axes "Horizontal" and "Vertical" and the player's
// buttons (Fire, AimHigh, Mount, Melee, Throw), pressed and let go, and an
// aim on the ground. They reach the game as a player's phone reaches it,
// through the bots' seat at the player's controls: the axes are the
// runtime's on-screen stick, which the kit walks the player (or rides the
// horse) by; Fire rests the crosshair on the aim (AimHigh held: at head
// height) and holds the runtime's button the kit shoots on; Mount presses
// the HUD's mount button; Melee and Throw hold the runtime's buttons the kit
// swings the knife and throws a grenade on. The mapping itself moves
// nothing and calls no script. A pickup is collected by walking onto it, as
// the kit collects it; no button picks one up.
//
// The axes are the runtime's on-screen stick's, which the game's scripts
// (the cameras) read too. What the mapping does is told, as it does it, in
// the scenario language's words (`axis Horizontal 1`, `aim 3 1.1 4`,
// `press Fire`, `press @MountButton`), so that a recording of the page's
// input replays as a scenario.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "serve/serve_request.h"

namespace frost::app::serve {

class InputMapping {
public:
    // What a press of PickUp says: no button collects a pickup.
    static constexpr const char* kPickUpRefusal = "walk onto a pickup to collect it: no button picks one up";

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
    std::string melee();
    // Holds down, or lets go, the runtime's virtual button.
    void hold(const std::string& button);
    void letGo(const std::string& button);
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
