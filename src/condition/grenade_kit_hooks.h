#pragma once
// Where the shooter kit reaches the player's condition: the throw component
// a throwable pickup hands its throwables to, the grenade label it counts up
// when collected, and the hit sound of a shot or blade that strikes an enemy.
void installConditionHooks();
