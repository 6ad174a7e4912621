/*
 * Walks from the world's roots down through children and components, turning each into JSON. Name
 * and position are written for every object; other object keys appear only when they differ from
 * the value tested here, so a missing "layer" means 0.
 */
#include "platform/data/dump.h"

#include "platform/data/codecs.h"
#include "platform/core/world.h"

namespace frost {

Json dumpComponent(const Component& component) {
    Json out{{"type", component.type().name()}};
    if (!component.enabled()) out["enabled"] = false;
    for (const auto& field : component.type().fields())
        (field->isPrivate() ? out["private"][field->name()] : out[field->name()]) = field->write(component);
    return out;
}

Json dumpObject(const GameObject& object) {
    Json out{{"name", object.name()}};
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (object.layer() != 0) out["layer"] = object.layer();
    if (!object.activeSelf()) out["active"] = false;
    // Uses position() and rotation(), while the content keys of the same names set the local ones;
    // scale is local in both.
    out["position"] = Codec<Vec3>::write(object.position());
    const Vec3 rotation = object.rotation().toEuler();
    if (!(rotation == Vec3{})) out["rotation"] = Codec<Vec3>::write(rotation);
    if (!(object.localScale() == Vec3{1, 1, 1})) out["scale"] = Codec<Vec3>::write(object.localScale());
    if (!object.components().empty()) {
        // The reference points into `out`, so add no other key until the list is filled.
        auto& list = out["components"] = Json::array();
        for (const auto& c : object.components()) list.push_back(dumpComponent(*c));
    }
    if (!object.children().empty()) {
        auto& list = out["children"] = Json::array();
        for (const GameObject* child : object.children()) list.push_back(dumpObject(*child));
    }
    return out;
}

Json dumpScene(const World& world) {
    Json objects = Json::array();
    for (const GameObject* root : world.roots()) objects.push_back(dumpObject(*root));
    return {{"scene", world.activeSceneName()}, {"time", world.time().time()}, {"objects", std::move(objects)}};
}

}  // namespace frost
