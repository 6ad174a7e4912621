// Scenes: loading one by name at the start of the next frame, and the
// objects kept across loads.

#include "platform/core/world.h"

namespace frost {
namespace {
// Switches scenes in two steps: loadScene only records a known name, and changeScene later
// destroys the old roots that aren't persistent and clones the new scene's prototypes as one
// batch. A second request before the change replaces the first. dontDestroyOnLoad gives a root's
// whole tree scene id 0.
constexpr std::uint32_t kPersistentScene = 0;
}  // namespace

void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log_.error("no scene named \"" + name + "\" can be loaded");
        return;
    }
    pendingScene_ = name;
}

void World::changeScene() {
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    // Fetched before anything is destroyed: scene may throw on bad data, and then the old objects
    // are still there.
    const std::vector<Ref<GameObject>>& prototypes = sceneSource_->scene(name);
    std::vector<GameObject*> old;
    for (GameObject* r : roots_)
        if (!r->isPersistent()) old.push_back(r);
    destroyNow(old);
    activeScene_ = name;
    ++sceneId_;
    ++sceneLoads_;
    std::vector<Spawn> spawns;
    for (const auto& p : prototypes)
        if (const GameObject* o = p.get()) spawns.push_back({o, nullptr, std::nullopt, std::nullopt});
    cloneBatch(spawns);
}

void World::dontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        log_.warning("only root objects can be kept across scene loads; " + object.path() + " has a parent");
        return;
    }
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    for (GameObject* o : tree) o->scene_ = kPersistentScene;
}

}  // namespace frost
