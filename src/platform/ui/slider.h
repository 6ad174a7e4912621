#pragma once
// A slider with a range; setting its value clamps it and tells its listeners.

#include "platform/component.h"
#include "platform/event.h"

namespace frost {

class Slider : public Component {
public:
    static const TypeInfo& typeInfo();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Event onValueChanged;

    void SetValue(float v);
};

}  // namespace frost
