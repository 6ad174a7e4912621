#pragma once

namespace frost {
class World;
}

// Makes every component type of the runtime, the kits and the game known by
// name to data files and scenarios. Safe to call more than once.
void registerGameTypes();

// Registers the types and applies content/settings.json to the game (the
// store identifier, ...). Throws ContentError on a bad settings file.
void configureGame(frost::World& world);
