#pragma once
// A text label of the HUD or a menu.

#include <string>

#include "platform/core/component.h"

namespace frost {

class TextLabel : public Component {
public:
    static const TypeInfo& typeInfo();
    std::string text;
};

// Sets a label a script may not have been given.
inline void setText(TextLabel* label, std::string text) {
    if (label) label->text = std::move(text);
}


}  // namespace frost
