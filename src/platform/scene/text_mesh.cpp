/*
 * Describes the 3D text component to the type system, with its text as the one field.
 */
#include "platform/scene/text_mesh.h"

#include "platform/data/type_builder.h"

namespace frost {

const TypeInfo& TextMesh::typeInfo() {
    static const TypeInfo type = TypeBuilder<TextMesh>("TextMesh").field("text", &TextMesh::text).build();
    return type;
}

}  // namespace frost
