/*
 * Turns a dotted path such as `@Player.position.y` into a Target, and reads, sets or counts what
 * paths name. resolveTarget cuts the path at its dots, lets the head pick an object, a component
 * or the clock, and has each later segment move one Target on, to another object or component or
 * into a value. Steps into a value are kept apart from the field or property holding it, so
 * reading walks a fresh copy and assigning writes the whole back. A Target holds bare pointers
 * into the world, so it must be used while what it names still exists.
 */
#include "scenario/target_path.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/data/codecs.h"
#include "platform/data/dump.h"
#include "platform/base/suggest.h"
#include "platform/data/object_properties.h"

namespace frost::app {
namespace {
using Reason = TargetError::Reason;

// resolveTarget checks names against this list and clockProperty reads them, so a name added here
// needs a branch there too.
constexpr std::array kClockProperties{"frameCount", "time", "unscaledTime", "deltaTime", "timeScale"};
constexpr std::size_t kMatchesShown = 10;

template <std::size_t N>
bool contains(const std::array<const char*, N>& names, std::string_view s) {
    // The string_view operand makes this a comparison of text; two const char* would be compared
    // by address.
    return std::find(names.begin(), names.end(), s) != names.end();
}

template <std::size_t N>
std::string listed(const std::array<const char*, N>& names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

struct Segment {
    std::string name;
    std::optional<std::size_t> index;  // `name[N]`
};

// Splits `items[2]` into the name `items` and the index 2; a segment without `[` is all name. The
// bracket must close the segment and hold digits only, so `items[]`, `items[-1]`, `items[1][2]`
// and a number too large for size_t are all refused.
Segment parseSegment(const std::string& s, const std::string& where) {
    const auto open = s.find('[');
    if (open == std::string::npos) return {s, std::nullopt};
    const auto close = s.find(']', open);
    const std::string_view digits =
        std::string_view(s).substr(open + 1, close == std::string::npos ? 0 : close - open - 1);
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (close != s.size() - 1 || digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw TargetError(Reason::Wrong,
                          where + "." + s + ": an entry of a list is written field[N], N a whole number from 0");
    return {s.substr(0, open), index};
}

// What is destroyed at the end of this frame is still found until then, as
// the engine's own search finds it, but only where nothing else fits: a
// broken bottle's second hit in its frame reaches it, and a clone made in
// the frame its original went is the one named.
template <class T, class ObjectOf>
void preferLive(std::vector<T*>& found, ObjectOf objectOf) {
    const auto live = [&](const T* x) { return !objectOf(*x).markedForDestruction(); };
    // With one live and one dying match only the live one stays. With two dying ones both stay,
    // and a caller that wants a single match still finds it ambiguous.
    if (std::any_of(found.begin(), found.end(), live)) std::erase_if(found, [&](const T* x) { return !live(x); });
}

Component* findSingle(World& world, const TypeInfo& type) {
    std::vector<Component*> found = world.findObjectsOfType(type);
    // This has to come before the count below, or a component and its replacement made in the same
    // frame would be reported as two.
    preferLive(found, [](const Component& c) -> const GameObject& { return c.gameObject(); });
    if (found.empty()) throw TargetError(Reason::Missing, "no active " + type.name() + " in the scene");
    if (found.size() > 1)
        throw TargetError(Reason::Ambiguous, std::to_string(found.size()) + " active " + type.name() +
                                                 " components; name one with @Object." + type.name());
    return found.front();
}

// The part of a value that the steps reach; they were found in it as the target was resolved.
Json* walk(Json& value, const std::vector<Target::Step>& steps) {
    Json* at = &value;
    // An empty key can only mean an entry, because resolveTarget refuses segments without a name.
    // The non-const operator[] adds what is missing instead of failing, so the steps must already
    // have been checked against the value.
    for (const Target::Step& s : steps) at = s.key.empty() ? &(*at)[s.index] : &(*at)[s.key];
    return at;
}

// A point is told by its shape alone: `[4, 5]` and `[4, 5, 6]` are points, `[4]` and `[4, 5, 6,
// 7]` are plain lists.
bool isPoint(const Json& value) {
    return value.is_array() && (value.size() == 2 || value.size() == 3) &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

constexpr std::array<const char*, 3> kCoordinates{"x", "y", "z"};

// `[N]` of the value a target names so far: an entry of a list or a point.
void stepToEntry(Target& t, std::size_t index, const std::string& where) {
    const Json value = t.value();
    if (!value.is_array()) throw TargetError(Reason::Wrong, where + " is not a list or a point");
    if (index >= value.size())
        throw TargetError(Reason::Wrong, where + " is outside the " + (isPoint(value) ? "point" : "list") +
                                             ", which has " + std::to_string(value.size()) +
                                             (value.size() == 1 ? " entry" : " entries") +
                                             (value.empty() ? "" : " (0 to " + std::to_string(value.size() - 1) + ")"));
    // Added only after the range check, since walk does not check again. The empty key marks the
    // step as an entry.
    t.inside.push_back({{}, index});
}

Json clockProperty(const Time& clock, const std::string& property) {
    if (property == "frameCount") return clock.frameCount();
    if (property == "time") return clock.time();
    if (property == "unscaledTime") return clock.unscaledTime();
    if (property == "deltaTime") return clock.deltaTime();
    // Whatever is left is taken as timeScale, which holds because resolveTarget lets only the
    // names in kClockProperties through.
    return clock.timeScale();
}

void assignObjectProperty(GameObject& o, const std::string& name, const Json& value, ReadContext& reader) {
    // The name was looked up when the path was resolved, so the result is dereferenced without a
    // test for null.
    const ObjectProperty& property = *targetProperty(name);
    if (!property.writable()) throw TargetError(Reason::Wrong, "the " + name + " of an object is not set by scenarios");
    property.read(o, value, reader);
}

// Moves a target on to what a reference points at.
void pointAt(Target& t, Object* target) {
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        t.object = o;
        t.component = nullptr;
    } else {
        t.object = nullptr;
        t.component = static_cast<Component*>(target);
    }
}

// `.field` or `.field[N]` of the component `t` names.
void followField(Target& t, const FieldInfo& field, const Segment& s, bool last, const std::string& where) {
    // Kept before `t` is reset below, which clears t.component.
    Component& holder = *t.component;
    Object* target = nullptr;
    // A field without a length is no list, so `[N]` goes into its value instead: `[1]` on a point
    // field becomes a step inside the field, with `entry` left empty.
    if (s.index && !field.length(holder)) {  // an entry of a value of the field (a point)
        t = Target{};
        t.holder = &holder;
        t.field = &field;
        stepToEntry(t, *s.index, where);
        return;
    }
    if (s.index) {
        const std::optional<std::size_t> length = field.length(holder);
        if (*s.index >= *length)
            throw TargetError(Reason::Wrong, where + " is outside the list, which has " + std::to_string(*length) +
                                                 (*length == 1 ? " entry" : " entries") +
                                                 (*length == 0 ? "" : " (0 to " + std::to_string(*length - 1) + ")"));
        target = field.entryTarget(holder, *s.index);
    } else {
        target = field.target(holder);
    }
    // The path stops at the field itself when this is the last segment or when there is nothing to
    // follow. A reference at the end thus names both the field, for reading and setting, and the
    // thing it points at. An empty reference in mid-path stays a value, and the next segment fails
    // in followInside because that value is null.
    if (last || target == nullptr) {
        t = Target{};
        t.holder = &holder;
        t.field = &field;
        t.entry = s.index;
        if (target) pointAt(t, target);
        return;
    }
    t = Target{};
    pointAt(t, target);
}

// The next segment after a value: a key of a record or a coordinate of a
// point, and the entry of it that `[N]` names.
void followInside(Target& t, const Segment& s, const std::string& where) {
    const Json value = t.value();
    if (value.is_null()) throw TargetError(Reason::Missing, where + " is empty");
    const auto coordinate = std::find(kCoordinates.begin(), kCoordinates.end(), s.name);
    if (value.is_object() && value.contains(s.name)) {
        t.inside.push_back({s.name, 0});
    } else if (isPoint(value) && coordinate - kCoordinates.begin() < static_cast<std::ptrdiff_t>(value.size())) {
        t.inside.push_back({{}, static_cast<std::size_t>(coordinate - kCoordinates.begin())});
    } else if (value.is_object()) {
        std::string keys;
        for (const auto& [key, v] : value.items()) keys += (keys.empty() ? "" : ", ") + key;
        throw TargetError(Reason::Wrong, where + " has no key " + s.name + " (it has " + keys + ")");
    } else if (isPoint(value)) {
        const bool flat = value.size() == 2;
        throw TargetError(Reason::Wrong, where + ": a point's coordinates are ." + (flat ? "x and .y" : "x, .y and .z") +
                                             ", or [0] to [" + std::to_string(value.size() - 1) + "]");
    } else {
        throw TargetError(Reason::Wrong, where + " is a value; nothing follows it");
    }
    // The key or coordinate is already part of the target, so this indexes into what it names and
    // not into the whole value.
    if (s.index) stepToEntry(t, *s.index, where);
}

// Expects a head that is not empty. Component types are looked up before `Time`, so a registered
// type of that name would hide the clock. The head is not parsed for `[N]`.
Target resolveHead(World& world, const std::string& head) {
    Target t;
    if (head[0] == '@') {
        t.object = findObject(world, std::string_view(head).substr(1));
    } else if (const TypeInfo* type = TypeRegistry::global().find(head)) {
        t.component = findSingle(world, *type);
    } else if (head == "Time") {
        t.clock = &world.time();
    } else {
        std::vector<std::string> heads = TypeRegistry::global().names();
        heads.push_back("Time");
        throw TargetError(Reason::Wrong, "no component type named " + head + " (an object is named with @Name)" +
                                             didYouMean(head, heads));
    }
    return t;
}

}  // namespace

std::vector<std::string> splitSegments(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Running one position past the end closes the last segment. There is always at least one: an
    // empty path gives one empty string, and `a..b` gives `a`, an empty string and `b`, which
    // resolveTarget then refuses.
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '.') {
            out.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

namespace {

// The value of a field (or its entry) or a property, before any step into it.
Json wholeValue(const Target& t) {
    if (t.field) {
        // A list is written out in full even when one entry is wanted, and the entry is then moved
        // out of that copy.
        Json whole = t.field->write(*t.holder);
        return t.entry ? Json(std::move(whole[*t.entry])) : whole;
    }
    if (t.clock) return clockProperty(*t.clock, t.property);
    if (t.property == "enabled") return t.component->enabled();
    return targetProperty(t.property)->write(*t.ownerObject());
}

}  // namespace

Json Target::value() const {
    // A reference at the end of a path counts as a value, so it reads as the field is written and
    // not as a dump of what it points at.
    if (isValue()) {
        Json whole = wholeValue(*this);
        return inside.empty() ? whole : Json(std::move(*walk(whole, inside)));
    }
    if (component) return dumpComponent(*component);
    return dumpObject(*object);
}

void Target::assign(const Json& value, ReadContext& reader) const {
    // A part is set by reading the whole, changing the part and assigning the whole again. With
    // position `[1, 2, 3]`, setting `position.y` to 5 assigns `[1, 5, 3]`. The inner call has no
    // steps left, so it goes straight to the branches below and keeps their checks on what may be
    // set.
    if (!inside.empty()) {
        Target whole = *this;
        whole.inside.clear();
        Json changed = wholeValue(whole);
        *walk(changed, inside) = value;
        return whole.assign(changed, reader);
    }
    if (field) {
        // Both conditions are needed: a private field that is no reference can still be set.
        if (field->isPrivate() && field->isReference())
            throw TargetError(Reason::Wrong, holder->type().name() + "." + field->name() + " is a private reference of " +
                                                 holder->type().name() +
                                                 ", which the script finds for itself; nothing sets it from outside");
        entry ? field->readEntry(*holder, *entry, value, reader) : field->read(*holder, value, reader);
    } else if (clock) {
        if (property != "timeScale")
            throw TargetError(Reason::Wrong, "Time." + property + " is not set by scenarios (Time.timeScale is)");
        // Decoded into a local first, so a value the codec rejects with an exception leaves the
        // clock as it was.
        float scale = 1;
        Codec<float>::read(scale, value, reader);
        clock->setTimeScale(scale);
    } else if (property == "enabled") {
        bool enabled = true;
        Codec<bool>::read(enabled, value, reader);
        component->setEnabled(enabled);
    } else if (!property.empty()) {
        assignObjectProperty(*ownerObject(), property, value, reader);
    } else {
        throw TargetError(Reason::Wrong, "an object or a component is not a value");
    }
}

std::vector<GameObject*> findObjects(World& world, std::string_view name) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept. `Room/Door`
    // gives `Door`, which the world is searched for before the parents are compared.
    const std::string_view last = name.substr(name.rfind('/') + 1);
    const bool partial = last.size() != name.size();
    std::vector<GameObject*> found;
    for (GameObject* o : world.findObjectsNamed(last)) {
        if (partial) {
            const std::string path = o->path();
            // The slash check keeps `Room/Door` from matching `BigRoom/Door`. Equality is tested
            // first, so a path that reaches the index is longer than the name and the subtraction
            // cannot go below zero.
            if (path != name && !(path.ends_with(name) && path[path.size() - name.size() - 1] == '/')) continue;
        }
        found.push_back(o);
    }
    preferLive(found, [](const GameObject& o) -> const GameObject& { return o; });
    return found;
}

GameObject* findObject(World& world, std::string_view name) {
    const std::vector<GameObject*> found = findObjects(world, name);
    const std::string n(name);
    if (found.empty()) {
        // Suggestions are made for the last part only, as liveObjectNames gives bare names without
        // parents.
        const std::string_view last = name.substr(name.rfind('/') + 1);
        throw TargetError(Reason::Missing, "no object named " + n + didYouMean(last, liveObjectNames(world)));
    }
    if (found.size() > 1) {
        std::string paths;
        // Twelve matches show ten paths and then `and 2 more`.
        for (std::size_t i = 0; i < found.size() && i < kMatchesShown; ++i) paths += (i ? ", " : "") + found[i]->path();
        if (found.size() > kMatchesShown) paths += " and " + std::to_string(found.size() - kMatchesShown) + " more";
        throw TargetError(Reason::Ambiguous, std::to_string(found.size()) + " objects match @" + n + ": " + paths +
                                                 "; give more of the path, @Parent/" + n.substr(n.rfind('/') + 1));
    }
    return found.front();
}

std::vector<std::string> clockPropertyNames() { return {kClockProperties.begin(), kClockProperties.end()}; }

std::vector<std::string> namesInside(const Json& value) {
    std::vector<std::string> names;
    if (value.is_object())
        for (const auto& [key, v] : value.items()) names.push_back(key);
    // Takes as many names as the point has numbers: x and y for two, z as well for three.
    if (isPoint(value)) names.assign(kCoordinates.begin(), kCoordinates.begin() + static_cast<std::ptrdiff_t>(value.size()));
    return names;
}

std::vector<std::string> liveObjectNames(World& world) {
    std::vector<std::string> names;
    std::vector<const GameObject*> open(world.roots().begin(), world.roots().end());
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        // Skipping a dying object also leaves out its descendants, since its children are never
        // put on the stack. Inactive objects are not filtered here.
        if (o->markedForDestruction()) continue;
        if (std::find(names.begin(), names.end(), o->name()) == names.end()) names.push_back(o->name());
        for (const GameObject* child : o->children()) open.push_back(child);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t countTargets(World& world, std::string_view head) {
    if (head.find('.') != std::string_view::npos)
        throw TargetError(Reason::Wrong, "a count is of a component type or of @Name, not of " + std::string(head));
    if (head.starts_with("@")) {
        // findObjects returns dying objects when no live one matches, so they are taken out again
        // below: a name borne only by a destroyed object counts 0, where findObject would still
        // return it.
        const std::vector<GameObject*> found = findObjects(world, head.substr(1));
        return static_cast<std::size_t>(
            std::count_if(found.begin(), found.end(), [](const GameObject* o) { return !o->markedForDestruction(); }));
    }
    const TypeInfo* type = TypeRegistry::global().find(head);
    if (type == nullptr)
        throw TargetError(Reason::Wrong, "a count is of a component type or of @Name, and there is no type named " +
                                             std::string(head));
    const std::vector<Component*> found = world.findObjectsOfType(*type);
    return static_cast<std::size_t>(std::count_if(
        found.begin(), found.end(), [](const Component* c) { return !c->gameObject().markedForDestruction(); }));
}

// For a component type Bag with a list field `items` of records, `@Player.Bag.items[1].amount`
// starts at the object, moves to its Bag, then to the field with entry 1, and ends with the key
// `amount` as a step inside that entry. The order of the branches decides what a name means when
// several fit.
Target resolveTarget(World& world, std::string_view path) {
    const std::vector<std::string> segments = splitSegments(path);
    if (segments[0].empty()) throw TargetError(Reason::Wrong, "an empty target");
    Target t = resolveHead(world, segments[0]);
    std::string where = segments[0];
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const Segment s = parseSegment(segments[i], where);
        const bool last = i + 1 == segments.size();
        where += "." + segments[i];
        if (s.name.empty()) throw TargetError(Reason::Wrong, "an empty segment in " + std::string(path));
        // Once a value is reached, later segments can only go deeper into it. The clock is kept
        // out so that `Time.time.x` meets the clock's own refusal below.
        if (t.isValue() && !t.clock) {
            followInside(t, s, where);
        } else if (t.clock) {
            if (!t.property.empty() || s.index || !contains(kClockProperties, s.name))
                throw TargetError(Reason::Wrong, where + ": the clock's values are Time." + listed(kClockProperties));
            t.property = s.name;
        } else if (const FieldInfo* field = t.component ? t.component->type().field(s.name) : nullptr) {
            followField(t, *field, s, last, where);
        } else if (t.component && s.name == "enabled" && !s.index) {
            t.property = s.name;
        } else if (targetProperty(s.name) != nullptr) {
            // The target keeps its object or component, and the property is read through
            // ownerObject(), so a component's path reaches its object's position. It must be set
            // before stepToEntry, which reads the value named so far.
            t.property = s.name;
            if (s.index) stepToEntry(t, *s.index, where);
        } else if (s.index) {
            throw TargetError(Reason::Wrong, where + ": [N] follows a list, a point, or a field or property holding one");
        } else if (const TypeInfo* type = TypeRegistry::global().find(s.name)) {
            // Fetched before the reset, and from the owner, so a path can go from one component to
            // another on the same object.
            GameObject* o = t.ownerObject();
            Component* c = o->getComponent(*type);
            if (c == nullptr) throw TargetError(Reason::Missing, o->path() + " carries no " + s.name);
            t = Target{};
            t.component = c;
        } else {
            std::vector<std::string> names;
            if (t.component) {
                // Suggestions are drawn from the kinds of name the branches above accept: fields
                // and `enabled` for a component, then object properties and the components
                // actually carried.
                for (const auto& f : t.component->type().fields()) names.push_back(f->name());
                names.emplace_back("enabled");
            }
            const std::vector<std::string> properties = targetPropertyNames();
            names.insert(names.end(), properties.begin(), properties.end());
            for (const auto& c : t.ownerObject()->components()) names.push_back(c->type().name());
            throw TargetError(Reason::Wrong,
                              (t.component ? t.component->type().name() + " has no field " + s.name +
                                                 ", and it is no property or component of its object"
                                           : t.object->path() + " has no component or property " + s.name) +
                                  didYouMean(s.name, names));
        }
    }
    // `Time` alone gets through the loop untouched and has neither an object nor a component, so
    // value() would have nothing to dump.
    if (t.clock && t.property.empty())
        throw TargetError(Reason::Wrong, "Time is the clock; name one of its values: Time." + listed(kClockProperties));
    return t;
}

}  // namespace frost::app
