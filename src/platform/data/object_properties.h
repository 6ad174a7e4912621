#pragma once
// The properties of a scene object that data and scenarios read and write,
// declared once as a component type declares its fields (type_builder.h):
// a codec for the value and, where one holds, a range. Every writer goes
// through a declaration (a content file, a scenario line, the shell, the
// page's scenario lines), so that none can give a value another is refused:
// a layer is one of 0 to 31 whoever sets it, as a ray's layer mask has 32
// bits to shift by it.
//
// Scenarios name an object's place and turn in the world (`@Player.position`)
// and a content file its own, relative to its parent ("position",
// "rotation", "scale"); each name is that of one property below.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/base/json.h"
#include "platform/data/codecs.h"

namespace frost {

class ObjectProperty {
public:
    // `target`: as a target names it (null: targets do not); `data`: as a
    // content file's object holds it (null: files do not).
    ObjectProperty(const char* target, const char* data) : target_(target), data_(data) {}
    virtual ~ObjectProperty() = default;

    const char* targetName() const { return target_; }
    const char* dataKey() const { return data_; }
    // What a value must be, for messages ("a whole number from 0 to 31").
    virtual std::string kind() const = 0;
    virtual Json schema() const = 0;
    virtual Json write(const GameObject& object) const = 0;
    // The name is given when an object is made; nothing sets it afterwards.
    virtual bool writable() const = 0;
    // Through a copy, so that a value refused (by its codec or its range)
    // leaves the object as it was; throws ContentError. Only if writable.
    virtual void read(GameObject& object, const Json& value, ReadContext& context) const = 0;

private:
    const char* target_;
    const char* data_;
};

// Every property, in the order a content file's object is read.
const std::vector<std::unique_ptr<ObjectProperty>>& objectProperties();
// The property a target names so (`layer`), and the one a file's object
// holds under `key`; null when there is none.
const ObjectProperty* targetProperty(std::string_view name);
const ObjectProperty* dataProperty(std::string_view key);
// The names targets give them, in that order.
std::vector<std::string> targetPropertyNames();

}  // namespace frost
