#pragma once
// Switches between the shooting camera object and the simple one: a press
// with the shooting camera off switches it on and nothing else; with it on,
// it goes off and the simple camera comes on. The simple camera is never
// switched off here, so three presses from both off leave both on.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class gunCamController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::GameObject> camshoot;
    frost::Ref<frost::GameObject> camsimple;

    // The camera state's name the binding passes changes nothing.
    void camTrigger(const std::string& stateName);
};
