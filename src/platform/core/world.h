#pragma once
// The runtime: scene objects and their components, the frame, scenes,
// search, sequences, delayed calls, stores and the other services that the
// game's scripts reach through their component.
//
// One call of step() runs one frame:
//   1. the services' start of frame (the scene loader may request a load),
//      then a requested scene load: the old scene is torn down, the new one built
//   2. time: both clocks advance
//   3. start hooks of components that have not started, in creation order
//   4. fixed steps: fixed-update hooks, the physics step and its events,
//      then sequences waiting for the step
//   5. update hooks, then the answers that arrived from elsewhere or came
//      due (the main-thread queue: network, prober, ad networks, analytics)
//   6. delayed calls that are due
//   7. sequences whose wait is over
//   8. late-update hooks, then the GUI pass
//   9. end of frame: sequences waiting for it, then deferred destruction,
//      then the services' end of frame (the stores commit the frame's writes)
//
// The core knows nothing of the services above it (content, stores,
// physics): they come as WorldServices, reached by type with service<T>(),
// and each library offers its own accessor (`prefs(world)`, `physics(world)`).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/application.h"
#include "platform/core/component_places.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/hook_list.h"
#include "platform/base/index_list.h"
#include "platform/base/log.h"
#include "platform/base/main_thread_queue.h"
#include "platform/base/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/template.h"
#include "platform/base/time.h"
#include "platform/core/world_service.h"

namespace frost {

struct WorldSettings {
    std::uint64_t seed = 1;
    float frameDuration = 1.0f / 60.0f;
    // Services the world starts with (the content library over a folder, the
    // stores on disk, ...). One a script asks for that is not given here is
    // made with its defaults when first asked for (content from the working
    // folder, stores in memory, an empty physics world).
    WorldServices services;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that scripts and static game classes reach: the most recent
    // one made that is still alive.
    static World& current();

    // ---- frame ----------------------------------------------------------
    // One frame. Throws the scene source's error (ContentError) when a
    // requested scene's data is bad; the running scene is then left as it was.
    void step();
    // Frames, one after another; none after the frame in which the
    // application quit.
    void runFrames(std::int64_t frames);
    // Builds a requested scene now, as the next frame's first step would,
    // without running that frame: the objects are made and their creation
    // and enable hooks run, their starts wait for the next step(). Throws
    // ContentError as step() does.
    void buildRequestedScene();
    // Frames until the unscaled clock has moved on by `seconds` (or the application quits).
    void advance(double seconds);
    // How many frames that is.
    std::int64_t framesFor(double seconds) const;

    // ---- objects --------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    Component* addComponent(GameObject& object, const TypeInfo& type);
    // Clones a template or a live object (with its children). References
    // inside what is cloned point at the copies; others stay as they were.
    // An empty template clones nothing: an error is logged, and null returned.
    GameObject* instantiate(const Template& original, GameObject* parent = nullptr);
    GameObject* instantiate(const Template& original, Vec3 position, Quaternion rotation, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quaternion rotation, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame, children included.
    void destroy(GameObject& object);
    // Destruction once `seconds` of game time have passed (held while the
    // game is paused). Of several requests for one object, the earliest wins.
    void destroy(GameObject& object, float seconds);
    void destroy(Component& component);
    // Keeps a root object (and its children) alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // ---- search: active objects of the scene and the persistent set ------
    template <class T>
    T* findObjectOfType() const {
        return static_cast<T*>(findObjectOfType(typeOf<T>()));
    }
    Component* findObjectOfType(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : findObjectsOfType(typeOf<T>())) out.push_back(static_cast<T*>(c));
        return out;
    }
    std::vector<Component*> findObjectsOfType(const TypeInfo& type) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    // Every live object with that name, active or not, in creation order.
    std::vector<GameObject*> findObjectsNamed(std::string_view name) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Objects and components made and destroyed so far (templates' included):
    // a frame that changed none of them changed nothing of the scene's shape.
    std::uint64_t instanceChanges() const { return instances_.changes(); }

    // ---- scenes ---------------------------------------------------------
    // Requests a load at the start of the next frame. An unknown scene is
    // refused with a logged error, as the engine refuses it.
    void loadScene(const std::string& name);
    bool hasScene(const std::string& name) const { return sceneSource_ && sceneSource_->hasScene(name); }
    // The content library names itself as the source of scenes when it attaches.
    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    const std::string& activeSceneName() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    std::uint32_t sceneLoads() const { return sceneLoads_; }

    // ---- services -------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Random& random() { return random_; }
    // The seed the world was made with, from which services that draw for
    // themselves derive their own streams (the game's draws stay as they are).
    std::uint64_t seed() const { return seed_; }
    // Where answers from other threads, and simulated answers that come
    // later, wait for the frame to deliver them.
    MainThreadQueue& mainThread() { return mainThread_; }
    Application& application() { return application_; }
    Scheduler& scheduler() { return scheduler_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // The service of type T: given in the settings, added, or made now with
    // its defaults.
    template <class T>
    T& service() {
        if (T* existing = findService<T>()) [[likely]]
            return *existing;
        return addDefaultService<T>();
    }
    template <class T>
    T* findService() const {
        const std::size_t slot = detail::serviceSlot<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }
    // Takes a service; one of the same type must not be there yet.
    template <class T>
    T& addService(std::unique_ptr<T> service) {
        T& added = *service;
        WorldServices one;
        one.add(std::move(service));
        take(std::move(one.items().front()));
        return added;
    }
    // Out of line, so that the lookup above stays small enough to inline
    // into the physics' and scripts' every call.
    template <class T>
    [[gnu::noinline]] T& addDefaultService() {
        return addService(std::make_unique<T>());
    }

    // ---- used by GameObject and Component --------------------------------
    void refreshActive(GameObject& object);
    void refreshLive(Component& component);
    void tagChanged(GameObject& object);
    void unlinkFromParent(GameObject& object);
    void linkToParent(GameObject& object);
    GameObject& createDormant(std::string name, GameObject* parent);
    Component& addDormantComponent(GameObject& object, const TypeInfo& type);
    void discardDormant(GameObject& root);

private:
    struct Spawn {
        const GameObject* original;
        GameObject* parent;
        std::optional<Vec3> position;
        std::optional<Quaternion> rotation;
    };
    void take(WorldServices::Item item);
    void closeServices();
    std::vector<GameObject*> cloneBatch(const std::vector<Spawn>& spawns);
    GameObject* emptyOrPrototype(const Template& original);
    GameObject* cloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<Component*, const Component*>>& copies, std::vector<GameObject*>& made);
    GameObject& makeObject(std::string name, GameObject* parent, bool dormant);
    Component& makeComponent(GameObject& object, const TypeInfo& type);
    void awaken(const std::vector<GameObject*>& made);
    void changeScene();
    void destroyNow(const std::vector<GameObject*>& roots);
    void collectTree(GameObject& root, std::vector<GameObject*>& out);
    void setHierarchyActive(GameObject& object, bool parentActive);
    void runStarts();
    void joinHooks(Component& component);
    void leaveHooks(Component& component);
    // The frame hooks' lists, by hook.
    std::array<HookList*, kFrameHookCount> hookLists() { return {&update_, &fixedUpdate_, &lateUpdate_, &onGui_}; }
    // Where a component keeps its place in the list of `hook`.
    auto placeIn(FrameHook hook) {
        return [this, hook](Component& c) -> std::int32_t& { return places_[c.slot_].inHook[hook]; };
    }
    void processDestruction();
    void release(GameObject& object);
    void leaveTypeIndex(Component& component);
    void joinTagIndex(GameObject& object);
    void leaveTagIndex(GameObject& object);

    World* previous_ = nullptr;
    std::uint64_t seed_ = 1;
    Time time_;
    Log log_;
    Random random_;
    Application application_;
    ComponentPlaceTable places_;  // before the scheduler, which keeps its sequences' heads there
    Scheduler scheduler_;
    DelayedCalls delayedCalls_;
    InstanceTable instances_;
    // Outlives the services, whose workers may still post while they stop.
    MainThreadQueue mainThread_;

    // Services outlive the objects (declared first, destroyed last), as the
    // objects' last hooks still reach them.
    std::vector<std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> bySlot_;
    std::vector<WorldService*> fixedStepServices_, endFrameServices_, hierarchyServices_, beginFrameServices_;
    SceneSource* sceneSource_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> dormant_;
    std::vector<GameObject*> roots_;
    // The live components of each type, by the type's index.
    std::vector<IndexList<Component>> byType_;
    IndexList<Component>& componentsOf(std::uint32_t typeIndex);
    // Looked up by the tag's view, without making a string of it.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, IndexList<GameObject>, TagHash, std::equal_to<>> byTag_;
    HookList update_{kUpdate}, fixedUpdate_{kFixedUpdate}, lateUpdate_{kLateUpdate}, onGui_{kOnGui};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct TimedDestruction {
        double due;
        std::uint64_t order;
        Ref<GameObject> object;
        static bool later(const TimedDestruction& a, const TimedDestruction& b) {
            return a.due > b.due || (a.due == b.due && a.order > b.order);
        }
    };
    static constexpr std::size_t kTimedDestructionRoom = 64;
    std::vector<TimedDestruction> timedDestruction_;  // a heap, the soonest first
    std::vector<TimedDestruction> timedDue_;          // those due this frame
    std::uint64_t timedOrder_ = 0;

    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::uint32_t sceneId_ = 1;
    std::uint32_t sceneLoads_ = 0;
};

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(world().addComponent(*this, typeOf<T>()));
}

}  // namespace frost
