#pragma once
// The player's input, a service of the world: the on-screen controls'
// virtual axes ("Horizontal" and "Vertical", each from -1 to 1), virtual
// buttons held and let go by name (a keyboard key is the button named after
// it, "Space"), the primary pointer (mouse button 0 or the first touch)
// with its place on the screen, the swipes across the screen's touch pad
// that turn the camera, and the aim: the point in the world the crosshair
// rests on, which a shot flies at.
//
// Whatever drives the controls (a scenario, an autopilot, a keyboard) sets
// them here, and scripts read them. Held states and the axes change at once;
// that a button went down or up is news for one frame: the next frame to
// start after the change reads it, and the frames after it do not.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/world.h"

namespace frost {

class Input final : public WorldService {
public:
    static Input& of(World& world) { return world.service<Input>(); }
    void beginFrame() override;

    // An on-screen stick's axis, held to -1 .. 1; false (and no change) for
    // a value that is not a number.
    bool setAxis(std::string_view name, float value);
    // 0 for an axis that was never set. The on-screen stick gives its value
    // as it stands, with no easing of its own.
    float axis(std::string_view name) const;

    void press(std::string_view button);
    void release(std::string_view button);
    bool held(std::string_view button) const;
    bool downThisFrame(std::string_view button) const;
    bool upThisFrame(std::string_view button) const;

    // The pointer's place in pixels from the bottom-left corner of the screen.
    void movePointer(Vec2 position) { pointer_ = position; }
    Vec2 pointerPosition() const { return pointer_; }
    void pressPointer() { pointerState_.press(); }
    void releasePointer() { pointerState_.release(); }
    bool pointerHeld() const { return pointerState_.held; }
    bool pointerDownThisFrame() const { return pointerState_.down; }

    // Where the crosshair rests; none until it is first put somewhere.
    void aimAt(Vec3 point) { aim_ = point; }
    std::optional<Vec3> aim() const { return aim_; }
    // A swipe across the touch pad, in screen heights (right and up are
    // positive), added to the others since the last frame began; a swipe
    // that is not a number is dropped.
    void swipe(Vec2 screenHeights);
    // How far the swipes of this frame went: those added before it began.
    Vec2 swipeThisFrame() const { return swipe_; }

private:
    struct ButtonState {
        bool held = false;
        bool down = false, up = false;                // this frame
        bool pendingDown = false, pendingUp = false;  // for the next frame
        void press();
        void release();
        void beginFrame();
    };
    const ButtonState* find(std::string_view button) const;

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    ButtonState pointerState_;
    Vec2 pointer_;
    std::optional<Vec3> aim_;
    Vec2 swipe_, pendingSwipe_;
};

}  // namespace frost
