#pragma once
// The game's thread of `frostline serve`: frames at the game's fixed step
// in real time (4 or 16 of them to a frame of real time, or as fast as the
// machine allows, or none while paused), the pages' commands between them,
// and a snapshot for the pages at most kSnapshotsPerSecond times a second
// of real time, and at once after a command. Nothing here waits on a page.

#include <atomic>

#include "serve/serve_host.h"
#include "serve/serve_hub.h"

namespace frost::app::serve {

inline constexpr int kSnapshotsPerSecond = 30;

// Runs until the game quits, the hub closes or `stop` is set (a signal);
// returns whether the game itself quit.
bool runGame(GameHost& host, Hub& hub, const std::atomic<bool>& stop);

}  // namespace frost::app::serve
