// Making objects and components, and cloning templates and live objects.

#include <algorithm>
#include <cassert>

#include "platform/core/clone_map.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace frost {

// Shared by live creation, dormant creation and cloning. It registers, stores and links the
// object, but leaves activeInHierarchy_ to the caller and runs no hooks.
GameObject& World::makeObject(std::string name, GameObject* parent, bool dormant) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject& o = *owned;
    o.name_ = std::move(name);
    o.dormant_ = dormant;
    // Taking the parent's scene here means linkToParent finds the scenes equal and skips its walk
    // of the tree.
    o.scene_ = parent ? parent->scene_ : sceneId_;
    instances_.add(o);
    o.table_ = &instances_;
    auto& list = dormant ? dormant_ : objects_;
    // Read before the push, so it is the place the object is about to take: with three objects in
    // the list it is 3.
    o.listIndex_ = list.size();
    list.push_back(std::move(owned));
    o.parent_ = parent;
    linkToParent(o);
    // Dormant objects are not entered here, which keeps templates out of searches by tag.
    if (!dormant) joinTagIndex(o);
    return o;
}

// Registers the component and gives it its owner but does not call OnCreate. addComponent calls
// that at once, while cloneBatch waits until the fields are copied.
Component& World::makeComponent(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Component> owned = type.create();
    Component& c = *owned;
    c.owner_ = &object;
    instances_.add(c);
    object.components_.push_back(std::move(owned));
    // places_ is indexed by slot and must reach it before the entry is used below: slot 7 with
    // five entries grows the list to eight.
    if (c.slot_ >= places_.size()) places_.resize(c.slot_ + 1);
    // A component leaves its lists before its slot is freed.
    assert(places_[c.slot_].firstSequence < 0 &&
           std::ranges::all_of(places_[c.slot_].inHook, [](std::int32_t p) { return p < 0; }));
    if (!object.dormant_) componentsOf(c.typeIndex()).add(c, places_[c.slot_].inType);
    return c;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    assert(!parent || !parent->dormant_);
    GameObject& o = makeObject(std::move(name), parent, false);
    // Reads the parent's flag rather than walking upwards, so the parent's own flag must already
    // be right.
    o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    return o;
}

Component* World::addComponent(GameObject& object, const TypeInfo& type) {
    assert(!object.dormant_ && "templates are changed only by loading them");
    Component& c = makeComponent(object, type);
    // OnCreate runs before refreshLive, the same order as in awaken.
    c.OnCreate();
    refreshLive(c);
    return &c;
}

GameObject& World::createDormant(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

Component& World::addDormantComponent(GameObject& object, const TypeInfo& type) {
    assert(object.dormant_);
    return makeComponent(object, type);
}

// The tree is collected while its links are still whole, and the root leaves its parent's children
// before anything is released, so the parent keeps no pointer to it.
void World::discardDormant(GameObject& root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    unlinkFromParent(root);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) release(**it);
}

// The caller sets parent_ first. Services are told before the lists change, so one that looks at
// the parent's children during the call does not find the object there yet.
void World::linkToParent(GameObject& o) {
    for (WorldService* s : hierarchyServices_) s->hierarchyChanged();
    if (o.parent_) {
        o.parent_->children_.push_back(&o);
        if (o.scene_ != o.parent_->scene_) {
            std::vector<GameObject*> tree;
            collectTree(o, tree);
            for (GameObject* t : tree) t->scene_ = o.parent_->scene_;
        }
    } else if (!o.dormant_) {
        // A dormant object without a parent joins no list of roots, so findObjectsNamed, which
        // starts from roots_, does not reach it.
        roots_.push_back(&o);
    }
}

// parent_ decides which list holds the object, so this must run before parent_ is changed. An
// object taken from a parent is not made a root here.
void World::unlinkFromParent(GameObject& o) {
    if (o.parent_)
        std::erase(o.parent_->children_, &o);
    else if (!o.dormant_)
        std::erase(roots_, &o);
    o.parent_ = nullptr;
}

// An empty template (a field set to null) clones nothing, as the engine's
// clone of an empty reference fails: the caller is told by a null.
GameObject* World::instantiate(const Template& original, GameObject* parent) {
    GameObject* proto = emptyOrPrototype(original);
    if (!proto) return nullptr;
    // With no position or rotation given, the clone keeps the local ones copied from the
    // prototype.
    return cloneBatch({{proto, parent, std::nullopt, std::nullopt}}).front();
}

GameObject* World::instantiate(const Template& original, Vec3 position, Quaternion rotation, GameObject* parent) {
    GameObject* proto = emptyOrPrototype(original);
    if (!proto) return nullptr;
    return instantiate(*proto, position, rotation, parent);
}

GameObject* World::emptyOrPrototype(const Template& original) {
    if (!original) log_.error("the template to clone is empty (null); nothing is cloned");
    return original.prototype.get();
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quaternion rotation, GameObject* parent) {
    return cloneBatch({{&original, parent, position, rotation}}).front();
}

// Works in passes over the whole batch: make every tree, copy the fields, work out the active
// flags, then run the hooks. One map serves all the spawns, so references can lead from one clone
// to another.
std::vector<GameObject*> World::cloneBatch(const std::vector<Spawn>& spawns) {
    CloneMap map(instances_);
    std::vector<std::pair<Component*, const Component*>> copies;
    std::vector<GameObject*> made;
    std::vector<GameObject*> roots;
    for (const Spawn& s : spawns) {
        GameObject* root = cloneTree(*s.original, s.parent, map, copies, made);
        if (s.position) root->setPosition(*s.position);
        if (s.rotation) root->setRotation(*s.rotation);
        roots.push_back(root);
    }
    // Waits until every tree exists, because a field may refer to an object cloned after its own,
    // such as a parent's component that points to its last child.
    for (const auto& [copy, original] : copies)
        for (const auto& field : original->type().fields()) field->copy(*copy, *original, map);
    // cloneTree lists a parent before its children, so the parent's flag is ready when a child
    // reads it.
    for (GameObject* o : made)
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    awaken(made);
    return roots;
}

// Copies the object's own state and records each pair of components in copies. Their declared
// fields stay uncopied until cloneBatch has the full map.
GameObject* World::cloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<Component*, const Component*>>& copies,
                             std::vector<GameObject*>& made) {
    GameObject& o = makeObject(original.name_, parent, false);
    o.children_.reserve(original.children_.size());
    o.components_.reserve(original.components_.size());
    o.setTag(original.tag_);
    o.layer_ = original.layer_;
    o.activeSelf_ = original.activeSelf_;
    o.localPosition_ = original.localPosition_;
    o.localRotation_ = original.localRotation_;
    o.localScale_ = original.localScale_;
    o.worldDirty_ = true;
    map.add(original, o);
    made.push_back(&o);
    for (const auto& c : original.components_) {
        Component& copy = makeComponent(o, c->type());
        copy.enabled_ = c->enabled_;
        map.add(*c, copy);
        copies.emplace_back(&copy, c.get());
    }
    for (const GameObject* child : original.children_) cloneTree(*child, &o, map, copies, made);
    return &o;
}

void World::awaken(const std::vector<GameObject*>& made) {
    for (GameObject* o : made) {
        const std::size_t count = o->components_.size();  // those added by OnCreate had their own
        for (std::size_t i = 0; i < count; ++i) {
            // OnCreate may add components and make the vector move its pointers. The loop
            // therefore goes by index, and this reference is to the component itself, which stays
            // where it is.
            Component& c = *o->components_[i];
            c.OnCreate();
            refreshLive(c);
        }
    }
}

}  // namespace frost
