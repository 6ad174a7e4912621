/*
 * Sends the player aboard a train or onto deadly rails, and times what the scene does meanwhile.
 * Planning a level clears the shared record and notes the start time, so it must come before the
 * per-frame observations, which latch each event once in seconds from that start. The report turns
 * the record into text and clears it.
 */
#include "autopilot/train_actions.h"

#include <cstdio>

#include "platform/paths/path_mover.h"
#include "world/destroy_rails.h"
#include "world/train_action_trigger.h"

namespace frost::app {
namespace {

using Action = TrainActionTrigger::TrainAction;

// A volume of the scene that the player sets off with `action`.
GameObject* playersVolume(const World& world, Action action) {
    // Volumes with the same action but another tag are passed over; the first match is taken.
    for (const TrainActionTrigger* volume : world.findObjectsOfType<TrainActionTrigger>())
        if (volume->trainAction == action && volume->tagtoDetect == "Player") return &volume->gameObject();
    return nullptr;
}

}  // namespace

TrainActions::TrainActions(World& world, PlayerActions& actions, std::uint64_t seed)
    : world_(world), actions_(actions), random_(seed ^ 0x7a1a5eedULL) {}

std::string TrainActions::condition(const GameObject& level) const {
    for (const TrainActionTrigger* volume : level.getComponentsInChildren<TrainActionTrigger>(true))
        if (volume->trainAction == Action::LevelWin) return "train";
    if (!level.getComponentsInChildren<DestroyRails>(true).empty()) return "rail timer";
    return {};
}

// Boarding is all there is to do: the train takes the cargo to the depot.
void TrainActions::plan(GameObject& /*level*/, std::deque<Goal>& goals) {
    seen_ = Seen{};
    seen_.startedAt = world_.time().time();
    if (GameObject* platform = playersVolume(world_, Action::StartTrain))
        goals.push_back([this, at = Ref<GameObject>(platform)] {
            // The goal runs after plan() has returned, so the volume is checked again; if it is
            // gone, no move is ordered but the step is still returned.
            if (at) actions_.moveTo(at->position());
            return Step{true, random_.range(2.0f, 4.0f)};
        });
}

Goal TrainActions::death(std::string& how) {
    GameObject* rails = playersVolume(world_, Action::LevelFailed);
    // Without such rails the goal is null and `how` stays untouched.
    if (rails == nullptr) return nullptr;
    how = "walked onto the rails";
    return [this, at = Ref<GameObject>(rails)] {
        if (at) actions_.moveTo(at->position());
        return Step{true, 30};
    };
}

void TrainActions::observe() {
    const double now = world_.time().time() - seen_.startedAt;
    bool moving = false;
    for (const PathMover* mover : world_.findObjectsOfType<PathMover>()) moving = moving || mover->isMoving;
    // A negative value means not seen yet. With a start at 100 s, movement first seen at 112.5 s
    // gives 12.5, and later departures leave that alone.
    if (moving && seen_.setOff < 0) seen_.setOff = now;
    if (!moving && seen_.setOff >= 0 && seen_.stopped < 0) seen_.stopped = now;
    if (seen_.timerOn < 0)
        if (const auto timers = world_.findObjectsOfType<DestroyRails>(); !timers.empty()) {
            seen_.timerOn = now;
            seen_.timerSeconds = timers.front()->timeBeforeNextLevel;
        }
}

std::string TrainActions::report() {
    char text[128] = "";
    if (seen_.setOff >= 0 && seen_.stopped >= 0)
        std::snprintf(text, sizeof text, "train rolled from %.1f s to %.1f s", seen_.setOff, seen_.stopped);
    else if (seen_.setOff >= 0)
        std::snprintf(text, sizeof text, "train rolled from %.1f s", seen_.setOff);
    else if (seen_.timerOn >= 0)
        std::snprintf(text, sizeof text, "rail timer on at %.1f s for %.0f s", seen_.timerOn, seen_.timerSeconds);
    // The text is already built, so clearing the record cannot affect it.
    seen_ = Seen{};
    return text;
}

}  // namespace frost::app
