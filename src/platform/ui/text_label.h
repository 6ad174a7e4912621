#pragma once
// A text label of the HUD or a menu.

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace frost {

class TextLabel : public Component {
public:
    static const TypeInfo& typeInfo();
    std::string text;
};

// Sets a label a script may not have been given, in the label's own
// storage: a text set again every frame costs no allocation once it fits.
inline void setText(TextLabel* label, std::string_view text) {
    if (label) label->text.assign(text);
}


}  // namespace frost
