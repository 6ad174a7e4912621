#pragma once
// The scenario language (docs/scenarios.md): one command per line, run
// against a world.
//
//   load SCENE                      load a scene and run its first frame
//   stage SCENE                     build a scene without starting it
//   frames N                        run N frames
//   wait SECONDS                    run frames for that many seconds of real time
//   call TARGET.OPERATION [ARG...]  call an operation (of a component or a static class)
//   press TARGET                    press a button: its bound actions run
//   press BUTTON | release BUTTON   hold down or let go a virtual button or key (a bare name)
//   axis NAME VALUE                 set an axis of the on-screen stick, -1 to 1
//   pointer X Y                     tap the screen at pixel (X, Y) from its bottom-left corner
//   set pref KEY VALUE|missing      store or delete a preference
//   set save TAG VALUE|missing      store or delete a value of the save file
//   set field TARGET VALUE          change a field (null clears a reference) or a property
//   spawn TEMPLATE [at X Y Z] [as NAME]   clone a template into the scene
//   fire along X Y Z | fire at POINT      shoot the player's gun
//   mark                            set a point in the log
//   expect pref|save|scene|active|text|field|gone|count|length|result|log|nolog|timescale|axis|button ...
//   dump [TARGET]                   print the scene, an object, a component or a value
//   # ...                           a comment

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frost {
class World;
}

namespace frost::app {

class LogEcho;
namespace scenario {
struct State;
}

class ScenarioFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FileResult {
    // Unusable: the file cannot be read, or holds no command.
    enum class Outcome { Passed, Failed, Unusable };
    Outcome outcome = Outcome::Passed;
    // "FILE:LINE: expected ..., got ..." of a failure; "FILE: why" of an unusable file.
    std::string message;
    // The log lines that the failing line wrote, as the echo writes them.
    std::vector<std::string> logged;
};

// Reads the lines of a scenario file; the reason it cannot be run (no such
// file, not a file, cannot be read, holds no command), if any.
std::optional<std::string> readScenarioLines(const std::string& path, std::vector<std::string>& lines);

class Scenario {
public:
    // With an echo, the log lines that a line writes are shown after it (see LogEcho).
    Scenario(World& world, std::ostream& out, LogEcho* echo = nullptr);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Runs one line; throws ScenarioFailure with the message to show.
    void execute(std::string_view line);

    // Runs a file up to its first failure, which goes to `err` as
    // "FILE:LINE: message", followed by the log lines its line wrote, indented.
    FileResult runFile(const std::string& path, std::ostream& err);
    // From now on a line of a file whose comment notes the world's state
    // (`# state HASH`, as recordings note it) fails when the world is in
    // another state after it (state_hash.h).
    void traceState() { traceState_ = true; }
    // Runs a line with the echo held: the message of its failure, if any,
    // and the log lines it wrote (for the shell, which shows both).
    struct LineOutcome {
        std::optional<std::string> failure;
        std::vector<std::string> logged;
    };
    LineOutcome runLine(std::string_view line);

    World& world() { return world_; }

private:
    World& world_;
    std::ostream& out_;
    LogEcho* echo_;
    std::unique_ptr<scenario::State> state_;
    bool traceState_ = false;
};

}  // namespace frost::app
