#pragma once
// Fills the shooter kit's hook through which its inventory-item collection
// finds the scene's gameplay HUD.

void installHudHooks();
