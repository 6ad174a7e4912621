#pragma once
// A rigid body: moves its object's colliders under gravity and forces in
// the fixed step. A kinematic body is moved by scripts only, but still
// makes its colliders meet triggers and other colliders.

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

class Rigidbody : public Component {
public:
    static const TypeInfo& typeInfo();

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity;

    // A force in newtons for the next fixed step (the default force mode).
    void AddForce(Vec3 force) {
        force_ += force;
        WakeUp();
    }
    // A body that has rested on something for a while sleeps: physics stops
    // moving it until a force, a new velocity or a change of the scene's
    // solid colliders wakes it.
    bool sleeping() const { return sleeping_; }
    void WakeUp() {
        sleeping_ = false;
        restingSteps_ = 0;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Vec3 force_;
    Vec3 lastPosition_;
    std::int32_t physicsSlot_ = -1;
    bool sleeping_ = false;
    bool blocked_ = false;  // this step, a solid contact stopped it
    int restingSteps_ = 0;
};

}  // namespace frost
