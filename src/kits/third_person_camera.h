#pragma once
// Stand-in for the shooter kit's third-person camera: the settings the game
// changes (lock, rotation smoothing, followed target, swipe sensitivities).

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kits {

class ThirdPersonCamera : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    bool lockCamera = false;
    float rotationSmoothing = 6;
    frost::Ref<frost::GameObject> mainTarget;
    float sensitivityHorizontal = 2;
    float sensitivityVertical = 2;
};

}  // namespace kits
