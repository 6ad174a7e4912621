/*
 * Holds one table of the properties every object has, each tying a typed getter and setter to two
 * optional names: one for targets, one for content data. Callers find an entry by either name,
 * then read, write or describe the value as JSON through the ObjectProperty interface. A null name
 * keeps the entry out of that lookup, so the same word can mean different things on the two sides.
 */
#include "platform/data/object_properties.h"

namespace frost {
namespace {

// Adapts a pair of plain functions on a V to the untyped interface, leaving conversion to
// Codec<V>. A range has effect only where V is Rangeable.
template <class V>
class PropertyOf final : public ObjectProperty {
public:
    using Get = V (*)(const GameObject&);
    using Set = void (*)(GameObject&, const V&);
    PropertyOf(const char* target, const char* data, Get get, Set set, std::optional<Range> range = std::nullopt)
        : ObjectProperty(target, data), get_(get), set_(set), range_(range) {}

    std::string kind() const override {
        if constexpr (Rangeable<V>)
            if (range_) return RangeCheck<V>::kind(*range_);
        return Codec<V>::kind();
    }
    Json schema() const override {
        if constexpr (Rangeable<V>)
            if (range_) return RangeCheck<V>::schema(*range_);
        return Codec<V>::schema();
    }
    Json write(const GameObject& o) const override { return Codec<V>::write(get_(o)); }
    // read() calls set_ without testing it, so ask this first: "name" has no setter.
    bool writable() const override { return set_ != nullptr; }
    void read(GameObject& o, const Json& value, ReadContext& context) const override {
        // Starts from the current value, so whatever the codec leaves untouched is kept. The
        // object changes only at set_, so an exception from the codec or the range check leaves it
        // as it was.
        V v = get_(o);
        Codec<V>::read(v, value, context);
        if constexpr (Rangeable<V>)
            if (range_) RangeCheck<V>::check(v, value, context, *range_);
        set_(o, v);
    }

private:
    Get get_;
    Set set_;
    std::optional<Range> range_;
};

// V must be spelled out by the caller; the function pointer types are then fixed, which lets
// captureless lambdas and nullptr convert to them.
template <class V>
std::unique_ptr<ObjectProperty> property(const char* target, const char* data, typename PropertyOf<V>::Get get,
                                         typename PropertyOf<V>::Set set, std::optional<Range> range = std::nullopt) {
    return std::make_unique<PropertyOf<V>>(target, data, get, set, range);
}

std::vector<std::unique_ptr<ObjectProperty>> declare() {
    std::vector<std::unique_ptr<ObjectProperty>> all;
    all.push_back(property<std::string>("name", nullptr, [](const GameObject& o) { return o.name(); }, nullptr));
    all.push_back(property<std::string>(
        "tag", "tag", [](const GameObject& o) { return o.tag(); }, [](GameObject& o, const std::string& v) { o.setTag(v); }));
    // Both ends are allowed, so the highest layer is kLayers - 1.
    all.push_back(property<int>(
        "layer", "layer", [](const GameObject& o) { return o.layer(); }, [](GameObject& o, const int& v) { o.setLayer(v); },
        Range{0, GameObject::kLayers - 1}));
    all.push_back(property<bool>(
        "active", "active", [](const GameObject& o) { return o.activeSelf(); },
        [](GameObject& o, const bool& v) { o.setActive(v); }));
    all.push_back(property<Vec3>(
        "position", nullptr, [](const GameObject& o) { return o.position(); },
        [](GameObject& o, const Vec3& v) { o.setPosition(v); }));
    // Content places an object relative to its parent, whereas the target of the same name above
    // uses position(). The rotation pair is split likewise.
    all.push_back(property<Vec3>(
        nullptr, "position", [](const GameObject& o) { return o.localPosition(); },
        [](GameObject& o, const Vec3& v) { o.setLocalPosition(v); }));
    // Euler angles in degrees, each from 0 to 360, as the dump writes them.
    all.push_back(property<Vec3>(
        "rotation", nullptr, [](const GameObject& o) { return o.rotation().toEuler(); },
        [](GameObject& o, const Vec3& v) { o.setRotation(Quaternion::euler(v)); }));
    all.push_back(property<Vec3>(
        nullptr, "rotation", [](const GameObject& o) { return o.localRotation().toEuler(); },
        [](GameObject& o, const Vec3& v) { o.setLocalRotation(Quaternion::euler(v)); }));
    all.push_back(property<Vec3>(
        "localScale", "scale", [](const GameObject& o) { return o.localScale(); },
        [](GameObject& o, const Vec3& v) { o.setLocalScale(v); }));
    return all;
}

// Compares text, not pointers, and returns the first match or null. "position" by target name
// stops at the fifth entry; by data key it passes that one, whose key is null, and stops at the
// sixth.
template <class NameOf>
const ObjectProperty* find(std::string_view name, NameOf nameOf) {
    for (const auto& p : objectProperties())
        if (const char* n = nameOf(*p); n != nullptr && name == n) return p.get();
    return nullptr;
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers from the lookups stay valid
// while the table lives.
const std::vector<std::unique_ptr<ObjectProperty>>& objectProperties() {
    static const std::vector<std::unique_ptr<ObjectProperty>> all = declare();
    return all;
}

const ObjectProperty* targetProperty(std::string_view name) {
    return find(name, [](const ObjectProperty& p) { return p.targetName(); });
}

const ObjectProperty* dataProperty(std::string_view key) {
    return find(key, [](const ObjectProperty& p) { return p.dataKey(); });
}

// In the order of declaration, with the read-only "name" included and data-only entries left out.
std::vector<std::string> targetPropertyNames() {
    std::vector<std::string> names;
    for (const auto& p : objectProperties())
        if (p->targetName() != nullptr) names.emplace_back(p->targetName());
    return names;
}

}  // namespace frost
