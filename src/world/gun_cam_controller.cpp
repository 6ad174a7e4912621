/*
 * Toggles camshoot each time camTrigger is called, reading the object's own active state, so no
 * switch state is kept here and a change made elsewhere counts at the next call.
 */
#include "world/gun_cam_controller.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& gunCamController::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<gunCamController>("gunCamController")
                                            .field("camshoot", &gunCamController::camshoot)
                                            .field("camsimple", &gunCamController::camsimple)
                                            .operation("camTrigger", &gunCamController::camTrigger)
                                            .build();
    return type;
}

void gunCamController::camTrigger(const std::string& /*stateName*/) {
    if (!camshoot) {
        world().log().warning("gunCamController on " + gameObject().path() + " has no camshoot; no camera is switched");
        return;
    }
    if (!camshoot->activeSelf()) {
        camshoot->setActive(true);
        return;
    }
    camshoot->setActive(false);
    // Runs only on the call that finds camshoot on; the early return above keeps the call that
    // switches it on from touching camsimple.
    frost::setActive(camsimple.get(), true);
}
