#include "kits/player_controller.h"

void kits::PlayerController::SetHealth(float value) {
    health = value;
    if (health > 0) {
        isDead = false;
        return;
    }
    if (isDead) return;
    isDead = true;
    onDeath.invoke();
}
