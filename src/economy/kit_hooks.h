#pragma once

// Fills the shooter kit's hooks with this game's rewards: the bottle and the
// headshot reward of a projectile's hit, the headshot reward and the hit
// zone's damage of a melee hit, and the melee enemies' paid death.
void installRewardHooks();
