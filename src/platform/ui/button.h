#pragma once
// A button: pressing it calls its bound actions, unless it is not
// interactable or not shown.

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace frost {

class Button : public Component {
public:
    static const TypeInfo& typeInfo();

    bool interactable = true;
    Event onClick;

    // Returns whether the press went through.
    bool Press();
};

}  // namespace frost
