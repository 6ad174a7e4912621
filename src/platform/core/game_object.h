#pragma once
// A scene object: name, tag, layer, active flag, place in the hierarchy,
// transform and components. Objects are made and destroyed by their World.

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/component_pool.h"
#include "platform/core/instance.h"
#include "platform/base/math.h"

namespace frost {

class Component;
class TypeInfo;
template <class T>
class IndexList;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Objects share the components' storage: a level's objects lie side by
    // side in the order they were made, and a teardown hands them back
    // without the heap's work of merging thousands of freed blocks.
    static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
    static void operator delete(void* memory) noexcept { detail::releaseComponent(memory); }

    // For an object that still exists.
    World& world() const {
        assert(inWorld() && "world() of a destroyed object");
        return table_->world();
    }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    // A layer is a bit of a ray's 32-bit layer mask; the object's layer
    // property (object_properties.h) keeps every writer within 0 to 31.
    static constexpr int kLayers = 32;
    int layer() const { return layer_; }
    void setLayer(int layer) {
        assert(layer >= 0 && layer < kLayers && "a layer is one of 0 to 31");
        layer_ = layer;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; enable and disable hooks follow at once.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with keepWorldPosition the object stays where it is in the world.
    void setParent(GameObject* parent, bool keepWorldPosition = true);

    Vec3 position() const;
    void setPosition(Vec3 position);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        moved();
    }
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion rotation) {
        localRotation_ = rotation;
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        moved();
    }
    Vec3 lossyScale() const;
    // Moves on each time the world transform is worked out anew (after the
    // object or a parent moved): what was derived from the transform at one
    // version still holds while it stays.
    std::uint32_t transformVersion() const {
        refreshWorldTransform();
        return transformVersion_;
    }
    // Where the point `local` of this object's own space stands in the world.
    Vec3 transformPoint(Vec3 local) const { return frost::transformPoint(position(), rotation(), lossyScale(), local); }
    // Turns the object so that its forward axis (+z) points at `target`, upright.
    void lookAt(Vec3 target);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = componentAs<T>(*c)) return t;
        return nullptr;
    }
    Component* getComponent(const TypeInfo& type) const;
    // On this object or, depth first, its descendants; as the engine does,
    // only on objects active in the hierarchy unless `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    // Every T on this object and its descendants, depth first, with the same
    // rule for inactive objects.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T* addComponent();

    // A template's stored prototype: never active, never found, never run.
    bool isDormant() const { return dormant_; }
    bool markedForDestruction() const { return destroyMarked_; }
    bool isPersistent() const;
    // A path of names from the root, for messages and dumps.
    std::string path() const;

private:
    friend class World;
    friend const InstanceTable& tableOf(const GameObject& object);
    friend const InstanceTable& tableOf(const Component& component);
    GameObject() = default;

    // The world transform is derived through the parents and cached: a move
    // marks the object and its descendants, and the next read recomputes.
    // A dirty object's descendants are always dirty too, so marking stops
    // at the first one already marked.
    void moved();
    void refreshWorldTransform() const;

    const InstanceTable* table_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;
    bool destroyMarked_ = false;
    bool dying_ = false;  // in the batch being destroyed now
    std::uint32_t scene_ = 0;
    std::uint32_t tagPlace_ = 0;  // in its tag's index
    std::size_t listIndex_ = 0;
    GameObject* parent_ = nullptr;
    IndexList<GameObject>* tagList_ = nullptr;  // its tag's index, which it leaves without looking the tag up
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    mutable std::uint32_t transformVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object a script may not have been given.
inline void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace frost

namespace frost {
inline World& Component::world() const { return owner_->world(); }
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const GameObject* child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    std::vector<const GameObject*> pending{this};
    while (!pending.empty()) {
        const GameObject* o = pending.back();
        pending.pop_back();
        if (!includeInactive && !o->activeInHierarchy_) continue;
        for (const auto& c : o->components_)
            if (T* t = componentAs<T>(*c)) found.push_back(t);
        for (auto child = o->children_.rbegin(); child != o->children_.rend(); ++child) pending.push_back(*child);
    }
    return found;
}
template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}
}  // namespace frost
