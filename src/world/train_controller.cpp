/*
 * The four public calls all end in SetMoving, which goes through the path movers under a root and
 * starts or stops each. Calls without an argument use trainParent, the others the root they are
 * given. The root is read anew at each call, so replacing trainParent redirects the next call but
 * does not stop a train already moving.
 */
#include "world/train_controller.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/paths/path_mover.h"
#include "platform/paths/waypoint_path.h"

using frost::GameObject;
using frost::PathMover;

const frost::TypeInfo& TrainController::typeInfo() {
    // Both operation names are registered twice, without and with a GameObject. The casts choose
    // the overload, since the bare member name would be ambiguous.
    static const frost::TypeInfo type =
        frost::TypeBuilder<TrainController>("TrainController")
            .field("trainParent", &TrainController::trainParent)
            .field("path", &TrainController::path)
            .field("particles", &TrainController::particles)
            .operation("StartTrain", static_cast<void (TrainController::*)()>(&TrainController::StartTrain))
            .operation("StopTrain", static_cast<void (TrainController::*)()>(&TrainController::StopTrain))
            .operation("StartTrain", static_cast<void (TrainController::*)(GameObject*)>(&TrainController::StartTrain))
            .operation("StopTrain", static_cast<void (TrainController::*)(GameObject*)>(&TrainController::StopTrain))
            .build();
    return type;
}

// The movers are not kept: every start and stop lists them again, so a car
// switched on or off later is counted as it stands then.
void TrainController::Start() {
    // Only a warning, as the overloads that take a root work without trainParent.
    if (!trainParent) world().log().warning("TrainController " + gameObject().path() + ": no trainParent");
}

void TrainController::StartTrain() { SetMoving(trainParent.get(), true, "StartTrain"); }
void TrainController::StopTrain() { SetMoving(trainParent.get(), false, "StopTrain"); }
void TrainController::StartTrain(GameObject* train) { SetMoving(train, true, "StartTrain"); }
void TrainController::StopTrain(GameObject* train) { SetMoving(train, false, "StopTrain"); }

void TrainController::SetMoving(GameObject* train, bool moving, const char* operation) {
    // Null comes from an unset trainParent or from a caller's argument. The operation's name is
    // passed in so that the warning tells which call it was.
    if (train == nullptr) {
        world().log().warning("TrainController " + gameObject().path() + "." + operation +
                              ": no trainParent; nothing moves");
        return;
    }
    for (PathMover* mover : train->getComponentsInChildren<PathMover>()) {
        if (moving)
            mover->StartMoving();
        else
            mover->StopMoving();
    }
}
