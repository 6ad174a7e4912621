#pragma once
// An object template: a stored prototype tree, loaded from content, that the
// world clones into the scene.

#include <string>

#include "platform/core/instance.h"

namespace frost {

class GameObject;

struct Template {
    Ref<GameObject> prototype;
    std::string path;  // its content path, e.g. "levels/level_01"

    explicit operator bool() const { return static_cast<bool>(prototype); }
};

}  // namespace frost
