#pragma once
// Tweens: an object moved to a point over a time. The move starts at the
// object's position in the frame after the request and follows the default
// easing, a quadratic ease-out (fast at first, settling at the end).

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

class Tweener : public Component {
public:
    static const TypeInfo& typeInfo();

    void MoveTo(Vec3 target, float seconds);
    bool moving() const { return active_; }
    void Update() override;

private:
    Vec3 from_, to_;
    float seconds_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool begun_ = false;
};

// Moves `object` to `target` over `seconds` of game time, replacing any
// move it was making.
void tweenMoveTo(GameObject& object, Vec3 target, float seconds);

}  // namespace frost
