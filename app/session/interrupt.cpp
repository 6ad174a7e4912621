#include "session/interrupt.h"

#include <cstring>

namespace frost::app {
namespace {

volatile std::sig_atomic_t noted = 0;
sigset_t caught;

extern "C" void note(int signal) { noted = signal; }

}  // namespace

void catchInterrupts(bool hangUps) {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting at the shell's prompt returns, so that
    // the prompt can be drawn anew.
    action.sa_flags = 0;
    sigemptyset(&caught);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (signal == SIGHUP && !hangUps) continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&caught, signal);
    }
}

bool interrupted() { return noted != 0; }

int interruptSignal() { return noted; }

void clearInterrupt() { noted = 0; }

sigset_t interruptSignals() { return caught; }

std::string signalName(int signal) {
    const char* abbreviation = ::sigabbrev_np(signal);
    return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

}  // namespace frost::app
