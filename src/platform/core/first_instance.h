#pragma once
// Scripts that keep only their first instance (the ads object's): the first
// one made in the world stays for the world's life, a later copy switches
// its object off at creation and destroys it, so its start never runs. The
// record lives in the world, so every world (a test makes many in one
// process) starts with none.

#include <unordered_map>

#include "platform/core/instance.h"
#include "platform/core/world_service.h"

namespace frost {

class Component;
class TypeInfo;
class World;

class FirstInstances final : public WorldService {
public:
    static FirstInstances& of(World& world);
    // The first live instance of the type, or null.
    Component* first(const TypeInfo& type) const;
    // Records `component` as the first of its type unless one lives; true
    // when it is (now) the first.
    bool claim(Component& component);

private:
    std::unordered_map<const TypeInfo*, Ref<Component>> first_;
};

// The keep-first rule at creation: the first instance of its type marks its
// root object to survive scene loads and returns true; a later one switches
// its object off, destroys it and returns false.
bool keepFirstInstance(Component& component);

}  // namespace frost
