/*
 * Finds the level controller at start and schedules CallLevelComplete by name, the same name under
 * which typeInfo registers it; renaming one means renaming the other.
 */
#include "world/destroy_rails.h"

#include "flow/level_controller.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& DestroyRails::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<DestroyRails>("DestroyRails")
                                            .field("levelController", &DestroyRails::levelController)
                                            .field("timeBeforeNextLevel", &DestroyRails::timeBeforeNextLevel, frost::Range{0, 3600})
                                            .operation("CallLevelComplete", &DestroyRails::CallLevelComplete)
                                            .build();
    return type;
}

void DestroyRails::Start() {
    // The search replaces a controller set in the data, even when it finds none.
    levelController = world().findObjectOfType<LevelController>();
    invoke("CallLevelComplete", timeBeforeNextLevel);
}

void DestroyRails::CallLevelComplete() {
    // Tested when the time is up, not at start, as the controller may have gone in between.
    if (levelController)
        levelController->ChatLevelComplete();
    else
        world().log().warning("DestroyRails " + gameObject().path() + ": no levelController; the level goes on");
}
