#pragma once
// 3D text: words standing in the world (a score board, a sign), as a label
// is text on the HUD.

#include <string>

#include "platform/core/component.h"

namespace frost {

class TextMesh : public Component {
public:
    static const TypeInfo& typeInfo();
    std::string text;
};

}  // namespace frost
