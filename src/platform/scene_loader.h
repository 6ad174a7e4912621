#pragma once
// The scene loader behind the loading screen. Headless, the load is the
// same as a direct one: the named scene replaces the current one at the
// start of the next frame, and the current scene runs on until then.

#include <string>

namespace frost {

class SceneLoader {
public:
    static void load(const std::string& sceneName);
};

}  // namespace frost
