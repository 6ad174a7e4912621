#pragma once
// Ctrl-C and SIGTERM, for the commands that run frames for a long time
// (play, the shell's wait and frames). The handler only notes the signal;
// the frame loops look at the note between frames, so that a frame is
// never cut in half and the stores stay as a frame's end left them.

#include <stdexcept>

namespace frost::app {

// From now on SIGINT and SIGTERM are noted instead of ending the program.
void catchInterrupts();
bool interrupted();
void clearInterrupt();

// Thrown by a frame loop that stops at the note, after the frame it was in.
class Interrupted : public std::runtime_error {
public:
    Interrupted() : std::runtime_error("interrupted") {}
};

// The exit code of a program stopped this way (as a shell reports Ctrl-C).
inline constexpr int kInterruptedExit = 130;

}  // namespace frost::app
