#pragma once
// The game's side of `frostline serve`, on the game's own thread: it runs
// the frames, carries out the pages' commands between them, and writes the
// snapshots the pages are shown. A command reaches only what a player
// could reach: the declared input actions, and buttons, sliders and
// drop-downs that are shown (and, for a button, interactable). Scenario
// lines, which reach anything, are carried out only with --inspect.
//
// Commands take effect between frames, in the order they came, so the same
// seed and the same commands at the same frames play the same game however
// fast the pages are shown it.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/base/json.h"
#include "platform/core/world.h"
#include "serve/serve_ids.h"
#include "serve/serve_input.h"
#include "serve/serve_request.h"

namespace frost::app {
class Scenario;
}

namespace frost::app::serve {

// What a command's answer holds: its HTTP status and a JSON body, either
// {"ok": true, ...} or {"error": "why"}.
struct Reply {
    int status = 200;
    Json body;
};

// How the frames run: paused, and how many frames to a frame of real time
// (0: as fast as the machine allows).
struct Pacing {
    bool paused = false;
    int speed = 1;
};

// Who watches: the id of the page that drives (empty when none does) and
// how many pages are open.
struct Audience {
    std::string driver;
    int pages = 0;
};

class GameHost {
public:
    GameHost(World& world, bool inspect);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Carries out a command between frames; a refusal is a Reply with a 4xx
    // status, never an exception. (DriveCommand belongs to the seats and is
    // refused here.)
    Reply apply(const Command& command);
    // The JSON dump of an object (as the scenario language's `dump` writes
    // it), or a 404 Reply when no object has that id.
    Reply dump(ObjectId id);
    // One frame: the held input first, then the world's step. A scene whose
    // data is bad is logged and the running scene goes on.
    void frame();

    const Pacing& pacing() const { return pacing_; }
    std::int64_t frameCount() const { return world_.time().frameCount(); }
    double frameSeconds() const { return world_.time().frameDuration(); }
    bool inspect() const { return inspect_; }
    // The application quit (the menu's quit button): serving ends.
    bool quit() const { return world_.application().quitRequested(); }

    std::string snapshot(const Audience& audience);

private:
    Reply press(const PressCommand& c);
    Reply slide(const SlideCommand& c);
    Reply choose(const ChooseCommand& c);
    Reply time(const TimeCommand& c);
    Reply step();
    Reply scenario(const ScenarioCommand& c);
    // The shown object with that id; throws Refusal (404, 403) naming it.
    GameObject& shown(ObjectId id, const char* what);

    World& world_;
    bool inspect_;
    ObjectIds ids_;
    InputMapping input_;
    Pacing pacing_;
    std::ostringstream scenarioOut_;
    std::unique_ptr<Scenario> scenario_;
};

}  // namespace frost::app::serve
