/*
 * Steps the world a frame, then stops on an interrupt or spent patience; real-time frames sleep to
 * deadlines counted from the start, so delays don't add up.
 */
#include "session/frame_pacer.h"

#include <thread>

#include "session/interrupt.h"

namespace frost::app {

void FramePacer::step() {
    world_.step();
    if (interrupted()) throw Interrupted();
    patience_.check();
    if (!realtime_) return;
    const std::chrono::duration<double> due(world_.time().unscaledTime() - unscaledStart_);
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(due));
}

}  // namespace frost::app
