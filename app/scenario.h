#pragma once
// The scenario language: one command per line, run against a world.
//
//   load SCENE                     load a scene and run its first frame
//   frames N                       run N frames
//   wait SECONDS                   run frames for that many seconds of real time
//   call TARGET.OPERATION [ARG]    call an operation (ARG: 3, 2.5, "text", @Object)
//   press TARGET                   press a button: its bound actions run
//   set pref KEY VALUE             store a preference (3, 2.5 or "text")
//   set field TARGET.FIELD VALUE   change a field or an object property
//   expect pref KEY VALUE|missing  the stored value
//   expect save TAG VALUE|missing  a value of the save file
//   expect scene NAME              the active scene
//   expect active TARGET BOOL      an object's own active flag
//   expect text TARGET "TEXT"      a text label's text
//   expect field TARGET.FIELD VAL  a field's value (numbers, "text", true, null, @Object, [x, y, z])
//   expect log "TEXT"              some log line contains TEXT
//   expect nolog "TEXT"            no log line contains TEXT
//   expect timescale VALUE         the global time scale
//   dump [TARGET]                  print the scene, an object, a component or a value
//   # ...                          a comment

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace frost {
class World;
}

namespace frost::app {

class ScenarioFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Scenario {
public:
    Scenario(World& world, std::ostream& out) : world_(world), out_(out) {}

    // Runs one line; throws ScenarioFailure with the message to show.
    void execute(std::string_view line);

    // Runs a file; on the first failure prints "FILE:LINE: message" to `err`
    // and returns 1, otherwise 0.
    int runFile(const std::string& path, std::ostream& err);
    // Reads commands until the end of `in` or "quit"; failures are shown and
    // the session goes on.
    int runShell(std::istream& in, bool interactive);

private:
    World& world_;
    std::ostream& out_;
};

}  // namespace frost::app
