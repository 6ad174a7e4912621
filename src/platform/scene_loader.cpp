/*
 * Logs the loading screen's request and passes the scene name to the current world.
 */
#include "platform/scene_loader.h"

#include "platform/world.h"

namespace frost {

void SceneLoader::load(const std::string& sceneName) {
    World& world = World::current();
    world.log().info("loading screen: " + sceneName);
    world.loadScene(sceneName);
}

}  // namespace frost
