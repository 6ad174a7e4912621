#include "dialogue/typewritter_effect_new.h"

#include "platform/type_builder.h"

const frost::TypeInfo& TypewritterEffectNew::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<TypewritterEffectNew>("TypewritterEffectNew").build();
    return type;
}
