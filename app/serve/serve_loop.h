#pragma once
// The game's thread of `frostline serve`: frames at the game's fixed step
// in real time (4 or 16 of them to a frame of real time, or as fast as the
// machine allows, or none while paused), the pages' commands between them,
// and a snapshot for the pages at most kSnapshotsPerSecond times a second
// of real time, and at once after a command. A scenario line's frames run
// a slice of a frame's time at a time, in place of the paced frames; a
// game that has quit runs no frame and answers the pages until one starts
// it again. Nothing here waits on a page.

#include <atomic>

#include "serve/serve_host.h"
#include "serve/serve_hub.h"

namespace frost::app::serve {

inline constexpr int kSnapshotsPerSecond = 30;

enum class Ending {
    Stopped,     // a signal (`stop`), or the hub closed
    StartAgain,  // the game had quit, and a page asked for it again
    Seek,        // a replay: a page asked for a frame behind this one (GameHost::seekAsked)
};

Ending runGame(GameHost& host, Hub& hub, const std::atomic<bool>& stop);

}  // namespace frost::app::serve
