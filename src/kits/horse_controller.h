#pragma once
// Stand-in for the horse-riding kit's horse: a rider standing close enough
// mounts it and later leaves it. Each change raises its event once, which
// the scene binds to the HUD (the mounted flag and the camera's target); a
// mount while the horse is ridden, or a dismount while it is not, changes
// nothing and raises nothing. While ridden, the horse goes where its rider
// goes; the rider's stick drives it at its gait (the player controller's).

#include "kits/locomotion.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace kits {

class HorseController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // How close, in metres, a rider must stand to mount.
    float mountDistance = 4;
    float walkSpeed = 4;                  // metres a second at half the stick's tilt
    float runSpeed = 12;                  // at full tilt
    float turnSpeed = 240;                // degrees a second
    frost::Ref<frost::GameObject> rider;  // while ridden
    frost::Event onMount;
    frost::Event onDismount;

    void LateUpdate() override;

    bool isMounted() const { return static_cast<bool>(rider); }
    Gait gait() const { return {walkSpeed, runSpeed, turnSpeed}; }
    // The rider swings into the saddle; refused (and logged) when the horse is
    // ridden already, not shown, or the rider stands too far away.
    void Mount(frost::GameObject* newRider);
    // The rider gets down where the horse stands.
    void Dismount();
    // The mount button: mounts `newRider`, or lets the current rider down.
    void ToggleMount(frost::GameObject* newRider);
};

}  // namespace kits
