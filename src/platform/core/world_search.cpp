// Search by type, tag and name: indexes, not walks, for type and tag.

#include "platform/core/world.h"

namespace frost {

// Keeps the type and tag indexes and answers searches from them. Objects and components have a
// stored place in their list, which is what removal goes by, and a tag change is a leave followed
// by a join. The searches by type and tag return active objects only and skip null entries, while
// the name search walks down from roots_ and returns inactive ones too.
void World::tagChanged(GameObject& object) {
    leaveTagIndex(object);
    joinTagIndex(object);
}

void World::leaveTypeIndex(Component& c) {
    // When the list moves another component, the callback gives access to that one's stored place
    // so that it stays right.
    componentsOf(c.typeIndex())
        .remove(
            places_[c.slot_].inType, [this](Component & moved) -> auto& { return places_[moved.slot_].inType; });
}

// The map's lists stay where they are as the map grows, so an object keeps its own.
void World::joinTagIndex(GameObject& o) {
    o.tagList_ = &byTag_[o.tag_];
    o.tagList_->add(o, o.tagPlace_);
}

void World::leaveTagIndex(GameObject& o) {
    o.tagList_->remove(o.tagPlace_, [](GameObject& moved) -> auto& { return moved.tagPlace_; });
}

// ---- search -------------------------------------------------------------

IndexList<Component>& World::componentsOf(std::uint32_t typeIndex) {
    // Growing byType_ can move its lists, so a returned reference is good only until the next call
    // that grows it.
    if (typeIndex >= byType_.size()) byType_.resize(typeIndex + 1);
    return byType_[typeIndex];
}

Component* World::findObjectOfType(const TypeInfo& type) const {
    if (type.index() >= byType_.size()) return nullptr;
    for (Component* c : byType_[type.index()].items())
        if (c && c->owner_->activeInHierarchy_) return c;
    return nullptr;
}

std::vector<Component*> World::findObjectsOfType(const TypeInfo& type) const {
    std::vector<Component*> out;
    if (type.index() < byType_.size())
        for (Component* c : byType_[type.index()].items())
            if (c && c->owner_->activeInHierarchy_) out.push_back(c);
    return out;
}

GameObject* World::findWithTag(std::string_view tag) const {
    if (const auto it = byTag_.find(tag); it != byTag_.end())
        for (GameObject* o : it->second.items())
            if (o && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (const auto it = byTag_.find(tag); it != byTag_.end())
        for (GameObject* o : it->second.items())
            if (o && o->activeInHierarchy_) out.push_back(o);
    return out;
}

// Each object before its children, in their order: a walk of the hierarchy,
// which is a few levels deep, that asks the heap for nothing but the answer
// (a bot looks for its dialogue's buttons every frame).
std::vector<GameObject*> World::findObjectsNamed(std::string_view name) const {
    std::vector<GameObject*> out;
    const auto walk = [&](const auto& self, GameObject* o) -> void {
        if (o->name_ == name) out.push_back(o);
        for (GameObject* child : o->children_) self(self, child);
    };
    for (GameObject* root : roots_) walk(walk, root);
    return out;
}

}  // namespace frost
