/*
 * Installs a lookup that searches the given world anew on every call.
 */
#include "flow/hud_kit_hooks.h"

#include "flow/game_play_hud.h"
#include "kits/game_hooks.h"
#include "platform/core/world.h"

void installHudHooks() {
    kits::gameHooks().findHud = [](frost::World& world) -> frost::Component* {
        return world.findObjectOfType<GamePlayHud>();
    };
}
