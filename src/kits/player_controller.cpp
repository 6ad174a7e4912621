/*
 * Health changes pass through SetHealth, which decides on death, and throws pass through
 * ThrowGrenade.
 */
#include "kits/player_controller.h"

#include <algorithm>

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
    // Set before the event, so a listener that stores 0 again does not raise it twice.
    isDead = true;
    onDeath.invoke();
}

// With a maximum of 100, 90 plus 25 stores 100, and 10 minus 25 stores 0.
void PlayerController::ChangeHealth(float amount) { SetHealth(std::clamp(health + amount, 0.0f, maxHealth)); }

void PlayerController::SetThrowableCount(int count) {
    if (count == throwableCount) return;
    throwableCount = count;
    onThrowableCountChanged.invoke();
}

void PlayerController::Update() {
    if (frost::Input::of(world()).downThisFrame(throwButton)) ThrowGrenade();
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
    // A reference already found is kept, so the search at start matters only if creation found
    // none.
    if (playerVitals) return;
    for (const auto& c : gameObject().components())
        if (dynamic_cast<VitalsComponent*>(c.get())) {
            playerVitals = c.get();
            return;
        }
}

}  // namespace kits
