#include "session/interrupt.h"

#include <csignal>

namespace frost::app {
namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void note(int) { noted = 1; }

}  // namespace

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting at the shell's prompt returns, so that
    // the prompt can be drawn anew.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interrupted() { return noted != 0; }

void clearInterrupt() { noted = 0; }

}  // namespace frost::app
