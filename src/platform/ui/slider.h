#pragma once
// A slider with a range; setting its value clamps it and tells its listeners,
// handing the new value to the bindings that take a number.

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace frost {

class Slider : public Component {
public:
    static const TypeInfo& typeInfo();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Event onValueChanged{ArgKind::Float};

    void SetValue(float v);
};

}  // namespace frost
