/*
 * Times a level's train and rail timer by polling the scene each frame, without steering the
 * player. begin() sets the zero point, observe() latches events against it, and report() formats
 * them and clears the record.
 */
#include "autopilot/train_watch.h"

#include <cstdio>

#include "platform/paths/path_mover.h"
#include "world/destroy_rails.h"
#include "world/train_action_trigger.h"

namespace frost::app {
namespace {

using Action = TrainActionTrigger::TrainAction;

// A volume of the scene that the player sets off with `action`.
GameObject* playersVolume(const World& world, Action action) {
    for (const TrainActionTrigger* volume : world.findObjectsOfType<TrainActionTrigger>())
        if (volume->trainAction == action && volume->tagtoDetect == "Player") return &volume->gameObject();
    return nullptr;
}

}  // namespace

GameObject* deadlyRails(const World& world) { return playersVolume(world, Action::LevelFailed); }

std::string TrainWatch::condition(const GameObject& level) const {
    // The winning volume is looked for first, so a level that also has a DestroyRails counts as
    // "train".
    for (const TrainActionTrigger* volume : level.getComponentsInChildren<TrainActionTrigger>(true))
        if (volume->trainAction == Action::LevelWin) return "train";
    if (!level.getComponentsInChildren<DestroyRails>(true).empty()) return "rail timer";
    return {};
}

void TrainWatch::begin(const GameObject& /*level*/) {
    seen_ = Seen{};
    seen_.startedAt = world_.time().time();
}

void TrainWatch::observe() {
    const double now = world_.time().time() - seen_.startedAt;
    bool moving = false;
    for (const PathMover* mover : world_.findObjectsOfType<PathMover>()) moving = moving || mover->isMoving;
    if (moving && seen_.setOff < 0) seen_.setOff = now;
    // A stop counts only after a departure, or a train still waiting to leave would be recorded as
    // stopped. The first halt is kept even if the train rolls on.
    if (!moving && seen_.setOff >= 0 && seen_.stopped < 0) seen_.stopped = now;
    if (seen_.timerOn < 0)
        if (const auto timers = world_.findObjectsOfType<DestroyRails>(); !timers.empty()) {
            seen_.timerOn = now;
            // Copied here, so report() does not need the timer object.
            seen_.timerSeconds = timers.front()->timeBeforeNextLevel;
        }
}

std::string TrainWatch::report() {
    char text[128] = "";
    // Train times go before the timer: a level with both reports the train alone, and one with
    // neither gives an empty text.
    if (seen_.setOff >= 0 && seen_.stopped >= 0)
        std::snprintf(text, sizeof text, "train rolled from %.1f s to %.1f s", seen_.setOff, seen_.stopped);
    else if (seen_.setOff >= 0)
        std::snprintf(text, sizeof text, "train rolled from %.1f s", seen_.setOff);
    else if (seen_.timerOn >= 0)
        std::snprintf(text, sizeof text, "rail timer on at %.1f s for %.0f s", seen_.timerOn, seen_.timerSeconds);
    // This zeroes startedAt too, so begin() must run before the next observe().
    seen_ = Seen{};
    return text;
}

}  // namespace frost::app
