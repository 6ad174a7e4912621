#include "kits/player_controller.h"

#include <algorithm>

#include "kits/horse_controller.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace kits {

void PlayerController::SetHealth(float value) {
    health = value;
    if (health > 0) {
        isDead = false;
        return;
    }
    if (isDead) return;
    isDead = true;
    onDeath.invoke();
}

void PlayerController::ChangeHealth(float amount) { SetHealth(std::clamp(health + amount, 0.0f, maxHealth)); }

void PlayerController::SetThrowableCount(int count) {
    if (count == throwableCount) return;
    throwableCount = count;
    onThrowableCountChanged.invoke();
}

void PlayerController::Update() {
    if (frost::Input::of(world()).downThisFrame(throwButton)) ThrowGrenade();
}

void PlayerController::rideOn(HorseController* horse) { horse_ = horse; }

HorseController* PlayerController::ridden() const {
    HorseController* horse = horse_.get();
    return horse && horse->rider.get() == &gameObject() ? horse : nullptr;
}

void PlayerController::FixedUpdate() {
    if (isDead) return;
    const auto way = stickWay(world());
    if (!way) return;
    HorseController* horse = ridden();
    frost::GameObject& body = horse ? horse->gameObject() : gameObject();
    const Gait gait = horse ? horse->gait() : Gait{walkSpeed, runSpeed, turnSpeed};
    if (!walkByStick(body, *way, gait, world().time().fixedDeltaTime())) {
        if (!offTheMeshTold_)
            world().log().warning("PlayerController on " + gameObject().path() + ": " + body.name() +
                                  " stands off the navigation mesh; the stick moves nothing");
        offTheMeshTold_ = true;
        return;
    }
    offTheMeshTold_ = false;
    if (horse) {
        gameObject().setPosition(body.position());
        gameObject().setRotation(body.rotation());
    }
}

bool PlayerController::ThrowGrenade() {
    if (throwableCount <= 0) {
        world().log().info("PlayerController: no grenade left to throw");
        return false;
    }
    --throwableCount;
    onThrow.invoke();
    return true;
}

void PlayerController::FindVitals() {
    if (playerVitals) return;
    for (const auto& c : gameObject().components())
        if (dynamic_cast<VitalsComponent*>(c.get())) {
            playerVitals = c.get();
            return;
        }
}

}  // namespace kits
