/*
 * Queues background scene loads and lets at most one of them replace the scene in a frame. Asking
 * for a load only appends it to a shared list; the per-frame step drops loads overtaken by another
 * scene change, advances the rest, then hands the first one ready to the world and empties the
 * list. Caller and loader share each load object, which is how progress and completion reach the
 * caller.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>

namespace frost {

void SceneLoader::load(const std::string& sceneName) {
    World& world = World::current();
    world.log().info("loading screen: " + sceneName);
    of(world).loadInBackground(sceneName, true);
}

std::shared_ptr<SceneLoad> SceneLoader::loadInBackground(const std::string& sceneName, bool allowSceneActivation) {
    if (!world_->hasScene(sceneName)) {
        world_->log().error("no scene named \"" + sceneName + "\" can be loaded");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(sceneName);
    load->allowed_ = allowSceneActivation;
    // beginFrame compares this with the world's count; a difference means another scene came in
    // meanwhile.
    load->sceneLoadsAtStart_ = world_->sceneLoads();
    loads_.push_back(load);
    return load;
}

void SceneLoader::setFramesToLoad(int frames) {
    if (frames < 1) {
        world_->log().error("a scene takes at least one frame to load; " + std::to_string(frames) + " refused");
        return;
    }
    framesToLoad_ = frames;
}

void SceneLoader::beginFrame() {
    if (loads_.empty()) return;
    std::erase_if(loads_, [this](const std::shared_ptr<SceneLoad>& load) {
        if (load->sceneLoadsAtStart_ == world_->sceneLoads()) return false;
        world_->log().warning("the background load of \"" + load->sceneName_ +
                              "\" was dropped: the scene changed before it was ready");
        return true;
    });
    constexpr float kRead = 0.9f;  // progress of a scene read and waiting for activation
    std::shared_ptr<SceneLoad> activated;
    for (const auto& load : loads_) {
        if (load->framesRead_ < framesToLoad_) ++load->framesRead_;
        // Over 4 frames this gives 0.25, 0.5, 0.75 and then 0.9, the cap on 4/4.
        load->progress_ = std::min(kRead, static_cast<float>(load->framesRead_) / static_cast<float>(framesToLoad_));
        // At least: a pace shortened while a load was read must not hold it at 0.9.
        if (!activated && load->allowed_ && load->framesRead_ >= framesToLoad_) activated = load;
    }
    if (!activated) return;
    for (const auto& load : loads_)
        if (load != activated)
            world_->log().warning("the background load of \"" + load->sceneName_ + "\" was dropped: \"" +
                                  activated->sceneName_ + "\" replaced the scene first");
    // activated holds its own reference, so that load outlives the emptied list; the dropped ones
    // never become done.
    loads_.clear();
    world_->loadScene(activated->sceneName_);
    activated->progress_ = 1;
    activated->done_ = true;
}

}  // namespace frost
