#pragma once
// Addressing in scenarios: `Type` is the single active instance of a
// component type, `@Name` (or `@Parent/Child`) an object by name, and each
// `.segment` after them a component of that object, a field of that
// component (followed on when it is a reference), or an object property
// (position, active, tag, layer, name), or a component's `enabled` flag.

#include <string>
#include <string_view>

#include "platform/core/world.h"

namespace frost::app {

struct Target {
    GameObject* object = nullptr;        // set when the path ends at an object or its property
    Component* component = nullptr;      // set when it ends at a component or one of its fields
    const FieldInfo* field = nullptr;    // the plain field it ends at
    std::string property;                // the object property (or a component's "enabled") it ends at

    // The object of whatever was named (a component's own object).
    GameObject* ownerObject() const { return component ? &component->gameObject() : object; }
    // The value of a field or property, as the dump writes it.
    nlohmann::json value() const;
    bool isValue() const { return field != nullptr || !property.empty(); }
};

class TargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws TargetError with a message naming what could not be found.
Target resolveTarget(World& world, std::string_view path);

}  // namespace frost::app
