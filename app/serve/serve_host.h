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
//
// The game's thread never waits long on a page: a scenario line that runs
// frames (`wait`, `frames`) runs them a slice at a time, each slice at most
// a frame's time of the machine, and the server answers other requests
// between them; a line that asks for more than kMaxScenarioFrames is
// refused. When the game quits (the menu's quit button, or any other way
// to the application's quit), this session of it ends: the page is shown
// that, and a page may start it again.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/base/json.h"
#include "platform/core/world.h"
#include "serve/serve_ids.h"
#include "serve/serve_input.h"
#include "serve/serve_recorder.h"
#include "serve/serve_replay.h"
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

// Where a command's answer goes, once: at once for most, when its frames
// have run for a scenario line that runs frames.
using Answer = std::function<void(Reply)>;

// The most frames one scenario line from a page may run: ten minutes of the
// game at its 60 frames a second. The page waits for the line's answer, so
// no line may ask for hours.
inline constexpr std::int64_t kMaxScenarioFrames = 36000;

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

// The completion of a scenario line's last word, as the shell completes it
// (the program wires the shell's in; serve knows nothing of the shell).
struct LineCompletion {
    std::vector<std::string> words;
    bool targets = false;  // they name targets, which a `.` may go on
};
using Completer = std::function<LineCompletion(World& world, std::string_view lineBefore)>;

class GameHost {
public:
    // The objects' ids start at `firstId`: a game started again after it
    // quit goes on from the ids of the one before, so that none is given twice.
    GameHost(World& world, bool inspect, std::uint64_t firstId = 1);
    // A scenario line still running its frames is answered 503.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Carries out a command between frames and gives `answer` its reply; a
    // refusal is a Reply with a 4xx status, never an exception. A scenario
    // line that runs frames is answered once runSlice() has run the last of
    // them. (DriveCommand belongs to the seats and is refused here.)
    void apply(const Command& command, Answer answer);
    // The same, answered here: a line's frames run, a slice after another, first.
    Reply apply(const Command& command);
    // Whether a scenario line's frames are running, or a replay runs on to
    // the frame it was asked to jump to.
    bool running() const { return run_.has_value() || seekTo_.has_value(); }
    // Runs those frames until `budget` of the machine's time has gone (a
    // slice ends with the frame that passes it); answers the line after its
    // last, and pauses a replay that has reached its frame.
    void runSlice(std::chrono::steady_clock::duration budget);
    // The JSON dump of an object (as the scenario language's `dump` writes
    // it), or a 404 Reply when no object has that id.
    Reply dump(ObjectId id);
    // The inspector's view of an object, by its id or, once that one is
    // gone (a scene change), by the target that named it: {"id", "target"
    // (as a scenario names it), "path", "scene", "frame", "dump"}; 404 when
    // no object has the id, or none the target names alone.
    Reply inspect(std::optional<ObjectId> id, const std::string& target);
    // The completion of a scenario line from the page's box: {"words",
    // "targets"}; only with --inspect, as the lines themselves.
    Reply complete(const std::string& lineBefore);
    void completing(Completer completer) { completer_ = std::move(completer); }
    // One frame: the held input first, then the world's step. A scene whose
    // data is bad is logged and the running scene goes on.
    void frame();
    // The session's first frame: the scene is asked for and built. No
    // command comes before it, so that a recording's `load` comes first.
    void begin(const std::string& scene);

    // The game plays the replay's lines, frame by frame, instead of the
    // pages' input, which is refused; the pages watch, pause, step and
    // choose the speed, and jump to a frame.
    void play(std::unique_ptr<Replay> replay) { replay_ = std::move(replay); }
    // Runs the replay on to `frame` as fast as it goes, a slice at a time, then pauses.
    void seek(std::int64_t frame) { seekTo_ = frame; }
    // A page asked to jump to a frame behind this one: the replay starts
    // again from the start, in a fresh session, and runs on to it.
    std::optional<std::int64_t> seekAsked() const { return seekAsked_; }

    // Every command carried out from now on, and the player's steps, go to
    // the recording in the scenario language's words (null: none).
    void record(Recorder* recorder) { recorder_ = recorder; }
    Recorder* recorder() const { return recorder_; }
    // The recording so far, ended at this frame: {"text": ...}; 404 without one.
    Reply recording();
    // What the page shows of the game now, for a recording's end: the
    // scene and level, the coins and health, the player's place.
    std::vector<std::string> shown();

    const Pacing& pacing() const { return pacing_; }
    std::int64_t frameCount() const { return world_.time().frameCount(); }
    double frameSeconds() const { return world_.time().frameDuration(); }
    bool inspect() const { return inspect_; }
    // The application quit (the menu's quit button): no frame runs any
    // more, and every command but "start" is refused.
    bool quit() const { return world_.application().quitRequested(); }
    // A page asked to start the game again after it quit.
    bool startAsked() const { return startAsked_; }
    // The id the next object shown would get.
    std::uint64_t nextId() const { return ids_.nextId(); }

    std::string snapshot(const Audience& audience);

    // The log lines the game wrote since the last call, at most
    // LogFeed::kKept of them; `skipped` tells how many older ones it wrote past those.
    std::vector<LogLine> takeLog(std::size_t& skipped);

private:
    // Carries out a command that answers at once.
    Reply now(const Command& command);
    Reply press(const PressCommand& c);
    Reply slide(const SlideCommand& c);
    Reply choose(const ChooseCommand& c);
    Reply time(const TimeCommand& c);
    Reply step();
    Reply scenario(const ScenarioCommand& c);
    Reply start();
    Reply seekCommand(const SeekCommand& c);
    void endRun(Reply reply);
    // The shown object with that id; throws Refusal (404, 403) naming it.
    GameObject& shown(ObjectId id, const char* what);
    // The lines that carried out a page's input (or what the mapping noted)
    // to the recording; they ran from the frame `ranFrom`.
    void played(std::vector<std::string> lines, bool input, std::optional<std::int64_t> ranFrom = std::nullopt);

    World& world_;
    bool inspect_;
    ObjectIds ids_;
    InputMapping input_;
    Pacing pacing_;
    std::ostringstream scenarioOut_;
    std::unique_ptr<Scenario> scenario_;
    // A scenario line's frames still to run, and where its answer goes.
    struct FrameRun {
        std::int64_t left;
        Answer answer;
    };
    std::optional<FrameRun> run_;
    bool startAsked_ = false;
    Recorder* recorder_ = nullptr;
    Completer completer_;
    std::unique_ptr<Replay> replay_;
    std::optional<std::int64_t> seekTo_;
    std::optional<std::int64_t> seekAsked_;
    std::vector<std::string> noted_;  // what the mapping did, since it was last recorded
    std::size_t logTaken_ = 0;        // the world's log lines taken so far (Log::dropped's count)
};

}  // namespace frost::app::serve
