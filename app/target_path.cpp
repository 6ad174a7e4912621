/*
 * Walks a dotted path through the world one segment at a time and reads what it ends at. The first
 * segment picks an object or a component, and each later one moves on to another object or
 * component, or settles on a field or property, after which nothing may follow. A segment that
 * cannot be resolved throws TargetError, so the caller does not get a half-resolved Target.
 */
#include "target_path.h"

#include <vector>

#include "platform/data/codecs.h"
#include "platform/data/dump.h"

namespace frost::app {
namespace {

// The loop runs one step past the end so that the last piece is stored too. Empty pieces are kept:
// "a..b" gives "a", "" and "b", and an empty path gives one empty piece.
std::vector<std::string> splitSegments(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '.') {
            out.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Each name here needs its own line in Target::value(), which would otherwise dump the whole
// object.
bool isProperty(const std::string& s) {
    return s == "position" || s == "active" || s == "tag" || s == "layer" || s == "name";
}

GameObject* findObject(World& world, const std::string& name) {
    std::vector<GameObject*> found;
    if (name.find('/') == std::string::npos) {
        found = world.findObjectsNamed(name);
    } else {
        // "Parent/Child" is looked up as "Child", and then the whole of path() must equal the
        // name, not just its tail.
        const std::string last = name.substr(name.rfind('/') + 1);
        for (GameObject* o : world.findObjectsNamed(last))
            if (o->path() == name) found.push_back(o);
    }
    if (found.empty()) throw TargetError("no object named " + name);
    if (found.size() > 1)
        throw TargetError(std::to_string(found.size()) + " objects are named " + name + "; give its path, @Parent/" + name);
    return found.front();
}

Component* findSingle(World& world, const TypeInfo& type) {
    const std::vector<Component*> found = world.findObjectsOfType(type);
    if (found.empty()) throw TargetError("no active " + type.name() + " in the scene");
    if (found.size() > 1)
        throw TargetError(std::to_string(found.size()) + " active " + type.name() + " components; name one with @Object." +
                          type.name());
    return found.front();
}

}  // namespace

nlohmann::json Target::value() const {
    // Field and property are tried before the dumps, because the component or object they belong
    // to is set as well.
    if (field) return field->write(*component);
    if (property == "enabled") return component->enabled();
    if (property == "position") return Codec<Vec3>::write(object->position());
    if (property == "active") return object->activeSelf();
    if (property == "tag") return object->tag();
    if (property == "layer") return object->layer();
    if (property == "name") return object->name();
    if (component) return dumpComponent(*component);
    return dumpObject(*object);
}

Target resolveTarget(World& world, std::string_view path) {
    const std::vector<std::string> segments = splitSegments(path);
    if (segments.empty() || segments[0].empty()) throw TargetError("an empty target");
    Target t;
    const std::string& head = segments[0];
    if (head[0] == '@') {
        t.object = findObject(world, head.substr(1));
    } else if (const TypeInfo* type = TypeRegistry::global().find(head)) {
        t.component = findSingle(world, *type);
    } else {
        throw TargetError("no component type named " + head + " (an object is named with @Name)");
    }
    std::string where = head;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const std::string& s = segments[i];
        const bool last = i + 1 == segments.size();
        if (t.isValue()) throw TargetError(where + " is a value; nothing follows it");
        if (t.component) {
            const FieldInfo* field = t.component->type().field(s);
            // A field of the type's own called "enabled" wins over the component's flag.
            if (field == nullptr && s == "enabled") {
                t.property = s;
                where += "." + s;
                continue;
            }
            if (field == nullptr) throw TargetError(t.component->type().name() + " has no field " + s);
            // A reference that is set is followed even as the last segment, so the path ends at
            // what it points to. An empty one is kept as a plain field at the end of the path, and
            // throws when more segments follow.
            if (Object* target = field->target(*t.component)) {
                t = Target{};
                if (auto* o = dynamic_cast<GameObject*>(target))
                    t.object = o;
                else
                    t.component = static_cast<Component*>(target);
            } else if (last) {
                t.field = field;
            } else {
                throw TargetError(where + "." + s + " is empty");
            }
        } else if (const TypeInfo* type = TypeRegistry::global().find(s)) {
            Component* c = t.object->getComponent(*type);
            if (c == nullptr) throw TargetError(t.object->path() + " carries no " + s);
            t = Target{};
            t.component = c;
        } else if (isProperty(s)) {
            t.property = s;
        } else {
            throw TargetError(t.object->path() + " has no component or property " + s);
        }
        where += "." + s;
    }
    return t;
}

}  // namespace frost::app
