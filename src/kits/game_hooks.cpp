/*
 * Creates the shared hook set on first use, with every hook empty.
 */
#include "kits/game_hooks.h"

kits::GameHooks& kits::gameHooks() {
    static GameHooks hooks;
    return hooks;
}
