#pragma once
// An on-screen button's handler: holds and lets go of the virtual button it
// is named for, as the touch on its image begins and ends. Scripts put it
// back in its released state when a press must not outlast what it started.

#include <string>

#include "platform/core/component.h"

namespace frost {

class OnScreenButton : public Component {
public:
    static const TypeInfo& typeInfo();

    std::string buttonName;

    void SetDownState();
    void SetUpState();
};

}  // namespace frost
