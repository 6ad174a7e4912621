#pragma once
// The immediate-mode GUI: controls a script draws in the frame's GUI pass
// (its OnGui hook) and asks about at once. Headless nothing is drawn; a
// button tells whether the player's pointer went down on it this frame.

#include "platform/core/world.h"

namespace frost {

// Pixels from the top-left corner of the screen, as the GUI measures.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// True in the frame the primary pointer goes down within `rect` on the
// screen the game renders to (the display's render size).
bool guiButton(World& world, GuiRect rect);

}  // namespace frost
