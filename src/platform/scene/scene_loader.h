#pragma once
// The scene loader: the world's one shared loader of scenes in the
// background, and the game's load behind the loading screen.
//
// A background load reads its scene over `framesToLoad()` frames, its
// progress rising by an equal share at the start of each frame up to 0.9,
// where it holds until activation is allowed. An allowed load that has been
// read asks the world for the scene at the start of the next frame, before
// the frame's scene change, so the new scene replaces the current one in
// that same frame (which runs on until then, its sequences and delayed calls
// included); the load is then done, at progress 1. The first load to activate
// wins: the loads still pending then are dropped with a warning, as are loads
// still pending when the scene changes by other means, since the scripts
// that asked for them have left with their scene.
//
// The loading screen's load by name is a background load allowed from the
// start; headless a scene is read in one frame, so it replaces the current
// scene at the start of the next frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace frost {

class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    // 0 to 0.9 while the scene is read; 1 once it has replaced the current one.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowed_; }
    void setAllowSceneActivation(bool allowed) { allowed_ = allowed; }

private:
    friend class SceneLoader;
    std::string sceneName_;
    std::uint32_t sceneLoadsAtStart_ = 0;
    int framesRead_ = 0;
    float progress_ = 0;
    bool allowed_ = false;
    bool done_ = false;
};

class SceneLoader final : public WorldService {
public:
    static SceneLoader& of(World& world) { return world.service<SceneLoader>(); }
    void attach(World& world) override { world_ = &world; }
    void beginFrame() override;

    // The loading screen: loads `sceneName` behind it, through the shared
    // loader of the current world. The callers rely on nothing else.
    static void load(const std::string& sceneName);

    // Begins reading `sceneName` in the background; it activates once
    // allowed. An unknown scene is refused with a logged error (null).
    std::shared_ptr<SceneLoad> loadInBackground(const std::string& sceneName, bool allowSceneActivation = false);

    // Frames a background load takes to read its scene (at least 1).
    int framesToLoad() const { return framesToLoad_; }
    void setFramesToLoad(int frames);

private:
    World* world_ = nullptr;
    int framesToLoad_ = 1;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace frost
