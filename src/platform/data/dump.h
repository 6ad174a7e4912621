#pragma once
// The state dump: objects and components as JSON, in the same shape as the
// content files, with every declared field's current value; a script's
// private fields, which no file gives, apart under "private".

#include <nlohmann/json.hpp>

#include "platform/base/json.h"

namespace frost {

class World;
class GameObject;
class Component;

Json dumpComponent(const Component& component);
Json dumpObject(const GameObject& object);
// The active scene and the persistent objects.
Json dumpScene(const World& world);

}  // namespace frost
