#pragma once
// The typewriter of a dialogue panel. The scene registry holds one for the
// chat panel and one for the cut-scene panel; the typing itself comes with
// the dialogue triggers.

#include "platform/component.h"

class TypewritterEffectNew : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
};
