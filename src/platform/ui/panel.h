#pragma once
// A panel or overlay of the HUD: an object that buttons show and hide.

#include "platform/core/component.h"

namespace frost {

class Panel : public Component {
public:
    static const TypeInfo& typeInfo();

    void Show();
    void Hide();
    void Toggle();
};

}  // namespace frost
