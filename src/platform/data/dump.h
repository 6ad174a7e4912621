#pragma once
// The state dump: objects and components as JSON, in the same shape as the
// content files, with every declared field's current value.

#include <nlohmann/json.hpp>

namespace frost {

class World;
class GameObject;
class Component;

nlohmann::json dumpComponent(const Component& component);
nlohmann::json dumpObject(const GameObject& object);
// The active scene and the persistent objects.
nlohmann::json dumpScene(const World& world);

}  // namespace frost
