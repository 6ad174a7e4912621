/*
 * Keeps, for each component type, a weak reference to the instance that claimed it first. Once
 * that instance is destroyed, the next claimant takes its place.
 */
#include "platform/core/first_instance.h"

#include "platform/core/world.h"

namespace frost {

FirstInstances& FirstInstances::of(World& world) { return world.service<FirstInstances>(); }

Component* FirstInstances::first(const TypeInfo& type) const {
    const auto it = first_.find(&type);
    return it == first_.end() ? nullptr : it->second.get();
}

bool FirstInstances::claim(Component& component) {
    // A type not seen before gets an empty reference here, which is claimed like one whose
    // component is gone.
    Ref<Component>& first = first_[&component.type()];
    if (first && first.get() != &component) return false;
    first = &component;
    return true;
}

bool keepFirstInstance(Component& component) {
    World& world = component.world();
    GameObject& object = component.gameObject();
    if (FirstInstances::of(world).claim(component)) {
        GameObject* root = &object;
        while (root->parent()) root = root->parent();
        if (!root->isPersistent()) world.dontDestroyOnLoad(*root);
        return true;
    }
    object.setActive(false);
    world.destroy(object);
    return false;
}

}  // namespace frost
