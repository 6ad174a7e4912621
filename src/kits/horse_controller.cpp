/*
 * Ties a horse to its rider and describes the component to data files. The rider reference is the
 * whole mounted state: Mount sets it, LateUpdate moves the horse while it is set, and Dismount
 * clears it. Both changes raise their event last, so a listener that asks isMounted() gets the new
 * answer.
 */
#include "kits/horse_controller.h"

#include "kits/player_controller.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

namespace kits {

const frost::TypeInfo& HorseController::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<HorseController>("HorseController")
                                            .field("mountDistance", &HorseController::mountDistance, frost::Range{0, 100})
                                            .field("walkSpeed", &HorseController::walkSpeed, frost::Range{0, 100})
                                            .field("runSpeed", &HorseController::runSpeed, frost::Range{0, 100})
                                            .field("turnSpeed", &HorseController::turnSpeed, frost::Range{0, 3600})
                                            .field("rider", &HorseController::rider)
                                            .field("onMount", &HorseController::onMount)
                                            .field("onDismount", &HorseController::onDismount)
                                            .operation("Mount", &HorseController::Mount)
                                            .operation("Dismount", &HorseController::Dismount)
                                            .operation("ToggleMount", &HorseController::ToggleMount)
                                            .build();
    return type;
}

// Copies the position only; the horse's rotation is not touched here.
void HorseController::LateUpdate() {
    if (rider) gameObject().setPosition(rider->position());
}

void HorseController::Mount(frost::GameObject* newRider) {
    // Returns nothing, so each check can log its reason and leave Mount in one statement, before
    // any state has changed.
    auto refuse = [this](const std::string& why) {
        world().log().info("horse " + gameObject().name() + ": no mount, " + why);
    };
    // Must stay first, as the checks below read the new rider's name and position.
    if (newRider == nullptr) return refuse("nobody to ride");
    if (rider) return refuse(rider.get() == newRider ? newRider->name() + " rides already" : rider->name() + " rides it");
    if (!isActiveAndEnabled()) return refuse("the horse is not there");
    // A rider exactly at the limit may mount: with the default 4, a distance of 4 passes and 4.1
    // is refused.
    if (frost::distance(newRider->position(), gameObject().position()) > mountDistance)
        return refuse(newRider->name() + " stands too far away");
    rider = newRider;
    // The rider goes to the horse; without this, the next LateUpdate would pull the horse to where
    // the rider stood.
    newRider->setPosition(gameObject().position());
    // A rider without a PlayerController still mounts, but is not handed the horse to drive.
    if (auto* walker = newRider->getComponent<PlayerController>()) walker->rideOn(this);
    onMount.invoke();
}

void HorseController::Dismount() {
    if (!rider) return;
    rider = nullptr;
    onDismount.invoke();
}

// While the horse is ridden the argument is ignored: the current rider gets down, whoever is
// passed in.
void HorseController::ToggleMount(frost::GameObject* newRider) {
    if (rider)
        Dismount();
    else
        Mount(newRider);
}

}  // namespace kits
