/*
 * Copies the player's health to its bar in LateUpdate and leaves the vitals to the showVitals
 * hook, whose flag is true only from Start.
 */
#include "kits/player_display.h"

#include "kits/game_hooks.h"

namespace kits {

void PlayerDisplay::Start() {
    if (gameHooks().showVitals) gameHooks().showVitals(*this, true);
}

void PlayerDisplay::LateUpdate() {
    if (PlayerController* p = player.get()) {
        if (frost::Slider* bar = healthSlider.get()) {
            bar->maxValue = p->maxHealth;
            bar->value = p->health;
        }
    }
    if (gameHooks().showVitals) gameHooks().showVitals(*this, false);
}

}  // namespace kits
