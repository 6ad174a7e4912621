#include "platform/gui.h"

#include "platform/display/display.h"
#include "platform/input/input.h"

namespace frost {

bool guiButton(World& world, GuiRect rect) {
    const Input& input = Input::of(world);
    if (!input.pointerDownThisFrame()) return false;
    // The pointer counts from the bottom of the screen, the GUI from its top.
    const Vec2 at = input.pointerPosition();
    const float fromTop = static_cast<float>(Display::of(world).renderSize().height) - at.y;
    return at.x >= rect.x && at.x <= rect.x + rect.width && fromTop >= rect.y && fromTop <= rect.y + rect.height;
}

}  // namespace frost
