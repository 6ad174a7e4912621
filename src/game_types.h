#pragma once

// Makes every component type of the runtime, the kits and the game known by
// name to data files and scenarios. Safe to call more than once.
void registerGameTypes();
