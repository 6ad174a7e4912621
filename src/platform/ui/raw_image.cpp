/*
 * Builds the image's type description once, on first use, exposing its texture field.
 */
#include "platform/ui/raw_image.h"

#include "platform/data/type_builder.h"

namespace frost {

const TypeInfo& RawImage::typeInfo() {
    static const TypeInfo type = TypeBuilder<RawImage>("RawImage").field("texture", &RawImage::texture).build();
    return type;
}

}  // namespace frost
