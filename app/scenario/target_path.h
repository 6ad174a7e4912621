#pragma once
// Addressing in scenarios. A path starts with
//   Type     the single active instance of a component type
//   @Name    the object with that name, active or not; `@Parent/Child` (any
//            number of parents) matches the end of its full path
//   Time     the clock: Time.frameCount, time, unscaledTime, deltaTime, timeScale
// and each `.segment` after it names
//   - after a component: a field (a reference is followed on; a list field's
//     entry is `field[N]`), its `enabled` flag, a property of its object, or
//     another component of its object;
//   - after an object: one of its components, or a property (position,
//     localScale, active, tag, layer, name);
//   - after a value that is a record ({"id": 3, "amount": 2}): one of its keys;
//   - after a point ([x, y, z]): a coordinate, `.x`, `.y`, `.z`;
//   - `[N]` after a list or a point, a field or a property: its entry N.
// A field of a component wins over the other meanings of its name. Objects
// on their way out (destroyed at the end of this frame) are still found
// until the frame ends, as the engine's search finds them, where nothing
// else fits the name or the type; counts leave them out.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"
#include "platform/core/world.h"

namespace frost::app {

struct Target {
    // What the path names: an object, or a component (of its object). A
    // reference field at its end names what it points at as well as itself.
    GameObject* object = nullptr;
    Component* component = nullptr;
    // Where the path ends at a value: a field of `holder` (one entry of a list
    // field), or a property of the object, the component (`enabled`) or the
    // clock; and the steps into that value, to a record's key or an entry of
    // a list or a point (`items[1].amount`, `position.y`).
    struct Step {
        std::string key;        // a record's key; empty for an entry
        std::size_t index = 0;  // the entry
    };
    Component* holder = nullptr;
    const FieldInfo* field = nullptr;
    std::optional<std::size_t> entry;
    std::vector<Step> inside;
    std::string property;
    Time* clock = nullptr;

    // The object of whatever was named (a component's own object).
    GameObject* ownerObject() const { return component ? &component->gameObject() : object; }
    bool isValue() const { return field != nullptr || !property.empty(); }
    // The value of a field or property as the dump writes it; the dump of an
    // object or a component.
    Json value() const;
    // Changes the value: a field through its codec (names of objects resolved
    // by `reader`), a property through its declaration; a step into a value
    // changes that part of it and sets the whole. Throws TargetError for a
    // value that cannot be set, ContentError for a value of the wrong kind.
    void assign(const Json& value, ReadContext& reader) const;
};

class TargetError : public std::runtime_error {
public:
    // Missing: nothing is there (no such object, an empty reference, a
    // component the object does not carry). Ambiguous: several things fit.
    // Wrong: the path itself is wrong (no such type, field or property, an
    // index outside a list).
    enum class Reason { Missing, Ambiguous, Wrong };
    TargetError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// Throws TargetError with a message naming what could not be found.
Target resolveTarget(World& world, std::string_view path);
// The segments of a path between its dots ("Player.transform" is two).
std::vector<std::string> splitSegments(std::string_view path);

// The live objects that a name or a `Parent/Child` path (without the `@`)
// matches, and the single one (TargetError when there is none or several).
std::vector<GameObject*> findObjects(World& world, std::string_view name);
GameObject* findObject(World& world, std::string_view name);

// The names of the live objects of the scene (and the persistent ones), each
// once, sorted: for suggestions and the shell's completion.
std::vector<std::string> liveObjectNames(World& world);

// The clock's values (`Time.frameCount`), for the checks and the completion;
// an object's properties are targetPropertyNames() (object_properties.h).
std::vector<std::string> clockPropertyNames();
// What may follow a value: a record's keys, a point's coordinates.
std::vector<std::string> namesInside(const Json& value);

// How many things `@Name` (objects) or `Type` (active components) names.
std::size_t countTargets(World& world, std::string_view head);

}  // namespace frost::app
