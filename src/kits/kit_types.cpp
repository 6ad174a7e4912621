#include "kits/kit_types.h"

#include "kits/player_controller.h"
#include "kits/third_person_camera.h"
#include "platform/type_builder.h"

namespace kits {

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& PlayerController::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerController>("PlayerController")
                                     .field("health", &PlayerController::health)
                                     .field("maxHealth", &PlayerController::maxHealth)
                                     .field("throwableCount", &PlayerController::throwableCount)
                                     .operation("SetHealth", &PlayerController::SetHealth)
                                     .build();
    return type;
}

const TypeInfo& ThirdPersonCamera::typeInfo() {
    static const TypeInfo type = TypeBuilder<ThirdPersonCamera>("ThirdPersonCamera")
                                     .field("lockCamera", &ThirdPersonCamera::lockCamera)
                                     .field("rotationSmoothing", &ThirdPersonCamera::rotationSmoothing)
                                     .field("mainTarget", &ThirdPersonCamera::mainTarget)
                                     .field("sensitivityHorizontal", &ThirdPersonCamera::sensitivityHorizontal)
                                     .field("sensitivityVertical", &ThirdPersonCamera::sensitivityVertical)
                                     .build();
    return type;
}

void registerKitTypes() {
    auto& r = frost::TypeRegistry::global();
    r.add<PlayerController>();
    r.add<ThirdPersonCamera>();
}

}  // namespace kits
