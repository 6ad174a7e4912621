/*
 * Moves an object to a target along a quadratic ease-out, one step per Update. MoveTo only stores
 * the request; the first Update after it records the start position, and later ones advance the
 * clock.
 */
#include "platform/scene/tween.h"

#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace frost {

const TypeInfo& Tweener::typeInfo() {
    static const TypeInfo type = TypeBuilder<Tweener>("Tweener").build();
    return type;
}

void Tweener::MoveTo(Vec3 target, float seconds) {
    to_ = target;
    seconds_ = seconds;
    elapsed_ = 0;
    active_ = true;
    begun_ = false;
}

void Tweener::Update() {
    if (!active_) return;
    if (!begun_) {  // from where the object stands when the move begins
        from_ = gameObject().position();
        begun_ = true;
        // No time passes in this update, so the move starts from zero in the next.
        return;
    }
    elapsed_ += world().time().deltaTime();
    // A duration of zero or less jumps straight to the target.
    const float t = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    // Half the time covers 1 - 0.5 * 0.5 = 0.75 of the way.
    const float eased = 1 - (1 - t) * (1 - t);
    gameObject().setPosition(from_ + (to_ - from_) * eased);
    if (t >= 1) active_ = false;
}

void tweenMoveTo(GameObject& object, Vec3 target, float seconds) {
    auto* tweener = object.getComponent<Tweener>();
    if (tweener == nullptr) tweener = object.addComponent<Tweener>();
    tweener->MoveTo(target, seconds);
}

}  // namespace frost
