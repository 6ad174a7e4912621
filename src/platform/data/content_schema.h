#pragma once
// JSON Schema (draft 2020-12) of the content formats, made from the type
// declarations that drive loading: every registered component type with
// each field's codec, enumeration and range. Editors check and complete
// content files by them; the loader stays the judge of what the schema
// cannot say (names of objects that must exist in the file, checks of a
// whole component).

#include <nlohmann/json.hpp>

#include "platform/base/json.h"

namespace frost {

inline constexpr const char* kSchemaDialect = "https://json-schema.org/draft/2020-12/schema";

// content/scenes/NAME.json: {"objects": [OBJECT, ...]}.
Json sceneSchema();
// content/templates/PATH.json: one OBJECT.
Json templateSchema();

}  // namespace frost
