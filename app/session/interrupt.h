#pragma once
// Ctrl-C and SIGTERM, for the commands that run frames for a long time
// (play, the shell's wait and frames) and for a sweep's runs. The handler
// only notes the signal; the frame loops look at the note between frames,
// so that a frame is never cut in half and the stores stay as a frame's end
// left them.

#include <csignal>
#include <stdexcept>
#include <string>

namespace frost::app {

// From now on SIGINT and SIGTERM (with `hangUps`, SIGHUP too: a sweep
// left by its terminal still reports) are noted instead of ending the program.
void catchInterrupts(bool hangUps = false);
bool interrupted();
// The signal noted, 0 when none.
int interruptSignal();
void clearInterrupt();
// The signals noted since catchInterrupts(), for a wait that lets them in
// only while it waits (ppoll), so that none comes between a look at the note
// and the wait.
sigset_t interruptSignals();
// "SIGINT", "SIGTERM", ...
std::string signalName(int signal);

// Thrown by a frame loop that stops at the note, after the frame it was in.
class Interrupted : public std::runtime_error {
public:
    Interrupted() : std::runtime_error("interrupted") {}
};

// The exit code of a program stopped this way (as a shell reports Ctrl-C).
inline constexpr int kInterruptedExit = 130;

}  // namespace frost::app
