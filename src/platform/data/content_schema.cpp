/*
 * Builds the JSON Schema documents for scenes and templates from the component type registry and
 * the object property table. Both public functions place the result of definitions() under the
 * document's own "$defs", because the "#/$defs/..." references made here resolve against the
 * document root. Objects and components are named by reference, so children may nest without the
 * schema being expanded recursively.
 */
#include "platform/data/content_schema.h"

#include "platform/data/codecs.h"
#include "platform/data/object_properties.h"
#include "platform/core/type_info.h"

namespace frost {
namespace {

Json componentSchema(const TypeInfo& type) {
    Json properties = {{"type", {{"const", type.name()}}}, {"enabled", Codec<bool>::schema()}};
    for (const auto& field : type.fields()) {
        if (field->isPrivate()) continue;  // the script's own, not data
        Json s = field->schema();
        // Set after the field's own schema is made, so it replaces a description already there.
        s["description"] = field->kind();
        properties[field->name()] = std::move(s);
    }
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

// An object as the loader reads it; `root` allows the file's "$schema".
Json objectSchema(bool root) {
    Json properties = {{"name", Codec<std::string>::schema()},
                       {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
                       {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}};
    for (const auto& property : objectProperties())
        if (property->dataKey() != nullptr) properties[property->dataKey()] = property->schema();
    // Needed because additionalProperties is false: without it a template naming its schema would
    // be refused.
    if (root) properties["$schema"] = Codec<std::string>::schema();
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

// The definitions both documents share: an object, a component (its type
// picks its fields) and each component type.
Json definitions() {
    Json defs = Json::object();
    Json names = Json::array();
    Json byType = Json::array();
    for (const TypeInfo* type : TypeRegistry::global().all()) {
        names.push_back(type->name());
        defs["type." + type->name()] = componentSchema(*type);
        // Each branch applies its type's schema only when "type" matches. A missing "type"
        // satisfies every "if", so "required" below is what reports it.
        byType.push_back({{"if", {{"properties", {{"type", {{"const", type->name()}}}}}}},
                          {"then", {{"$ref", "#/$defs/type." + type->name()}}}});
    }
    // Leaves additionalProperties out, since "type" alone is listed here; the chosen type's schema
    // refuses unknown keys.
    defs["component"] = {{"type", "object"},
                         {"required", Json::array({"type"})},
                         {"properties", {{"type", {{"enum", names}}}}},
                         {"allOf", byType}};
    defs["object"] = objectSchema(false);
    return defs;
}

}  // namespace

Json sceneSchema() {
    return {{"$schema", kSchemaDialect},
            {"title", "Frostline scene"},
            {"type", "object"},
            {"properties",
             {{"$schema", Codec<std::string>::schema()},
              {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
            {"required", Json::array({"objects"})},
            {"additionalProperties", false},
            {"$defs", definitions()}};
}

Json templateSchema() {
    Json schema = objectSchema(true);
    // The dialect of the schema itself, not the "$schema" property that objectSchema(true) lets a
    // template carry.
    schema["$schema"] = kSchemaDialect;
    schema["title"] = "Frostline template";
    schema["$defs"] = definitions();
    return schema;
}

}  // namespace frost
