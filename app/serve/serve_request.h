#pragma once
// What a page may ask of `frostline serve`, decoded from the text of a
// request before anything reaches the game. A request that breaks a limit
// or the protocol's shape is refused here with the HTTP status and a reason
// that the page shows; nothing about it is guessed.
//
// A command is a JSON object with the page's token and an operation:
//   {"token": T, "op": "input", "axes": {"Horizontal": 1}, "buttons": {"Fire": true}, "aim": [x, z],
//    "swipe": [right, up]}
//   {"token": T, "op": "press",  "target": ID}            a HUD button
//   {"token": T, "op": "slide",  "target": ID, "value": 2.5}  a slider
//   {"token": T, "op": "choose", "target": ID, "value": 1}    a drop-down's entry
//   {"token": T, "op": "time",   "paused": true, "speed": 4}  pause, and 1, 4, 16 or "max"
//   {"token": T, "op": "step"}                          one frame of a paused game
//   {"token": T, "op": "drive"}                         take the controls
//   {"token": T, "op": "scenario", "line": "spawn ..."}  a scenario line (--inspect only)
//   {"token": T, "op": "start"}                         start the game again after it quit
//   {"token": T, "op": "seek", "frame": N}               a replay: jump to frame N
//
// The text is JSON of at most kMaxRequestBytes, in which no object names a
// key twice and no text holds a NUL.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/math.h"

namespace frost::app::serve {

// A body larger than this is refused before it is read as JSON.
inline constexpr std::size_t kMaxRequestBytes = 16384;

// A request the server will not carry out: the HTTP status and why.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// The declared input actions: the virtual axes and the player's buttons.
inline constexpr std::string_view kAxes[] = {"Horizontal", "Vertical"};
inline constexpr std::string_view kButtons[] = {"Fire", "AimHigh", "Mount", "PickUp", "Melee", "Throw"};

// The page's input as the game's virtual input: axes from -1 to 1 and
// buttons held down or let go, by their declared names; the aim is a point
// on the ground (x, z); a swipe across the touch pad, in screen heights
// (right and up), turns the camera in the next frame.
struct InputCommand {
    std::vector<std::pair<std::string, float>> axes;
    std::vector<std::pair<std::string, bool>> buttons;
    std::optional<Vec2> aim;
    std::optional<Vec2> swipe = std::nullopt;
};
// An object of the scene, by the id the snapshots give it.
using ObjectId = std::uint64_t;
struct PressCommand {
    ObjectId target = 0;
};
struct SlideCommand {
    ObjectId target = 0;
    float value = 0;
};
struct ChooseCommand {
    ObjectId target = 0;
    int value = 0;
};
struct TimeCommand {
    std::optional<bool> paused;
    std::optional<int> speed;  // frames per frame of real time; 0: as fast as the machine allows
};
struct StepCommand {};
struct DriveCommand {};
struct ScenarioCommand {
    std::string line;
};
struct StartCommand {};
// A replay's jump to a frame, by replaying from the start when it lies behind.
struct SeekCommand {
    std::int64_t frame = 0;
};
// Not a request: what the server itself asks when the controls change
// hands, so that no key stays held by a page that has gone.
struct ReleaseCommand {};

using Command = std::variant<InputCommand, PressCommand, SlideCommand, ChooseCommand, TimeCommand, StepCommand,
                             DriveCommand, ScenarioCommand, StartCommand, SeekCommand, ReleaseCommand>;

struct Request {
    std::string token;
    Command command;
};

// The furthest frame a replay may be asked to jump to (a year of the game).
inline constexpr std::int64_t kMaxSeekFrame = 60LL * 60 * 60 * 24 * 365;

// The speeds a tester can pick; 0 runs as fast as the machine allows.
inline constexpr int kSpeeds[] = {1, 4, 16, 0};

// Throws Refusal: 413 for a body over the limit, 400 for anything else
// that is not a command of the shape above.
Request decodeRequest(std::string_view body);

// The `id` of a dump's query; throws Refusal (400) for anything but a whole number.
ObjectId decodeObjectId(std::string_view text);

}  // namespace frost::app::serve
