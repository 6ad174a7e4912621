#pragma once
// The parts of the runtime that live beside a world's objects for the
// world's whole life and stand above the core: the content library, the
// stores, physics. The world reaches them only through this interface, and
// the frame gives each one its turn at fixed points; a service need override
// only the turns it takes.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace frost {

class World;
class GameObject;
template <class T>
class Ref;

class WorldService {
public:
    virtual ~WorldService() = default;
    // Once, when the world takes the service.
    virtual void attach(World& /*world*/) {}
    // At the start of every frame, before a requested scene load is carried
    // out, so that a service may request one for this very frame.
    virtual void beginFrame() {}
    // After the fixed-update hooks of each fixed step.
    virtual void fixedStep(float /*seconds*/) {}
    // At the end of every frame, after deferred destruction, and once more
    // when the world closes.
    virtual void endFrame() {}
    // An object was put under a parent, or taken from one.
    virtual void hierarchyChanged() {}
};

// Where the world finds the scenes it loads by name (the content library).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool hasScene(const std::string& name) const = 0;
    // The dormant root objects of the scene, read on first use; throws the
    // source's own error when the scene's data is bad.
    virtual const std::vector<Ref<GameObject>>& scene(const std::string& name) = 0;
};

namespace detail {
std::size_t newServiceSlot();
// One slot per service type, handed out on first use.
template <class T>
std::size_t serviceSlot() {
    static const std::size_t slot = newServiceSlot();
    return slot;
}
}  // namespace detail

// Services a world starts with, each under its type's slot.
class WorldServices {
public:
    template <class T>
    WorldServices& add(std::unique_ptr<T> service) {
        items_.push_back({detail::serviceSlot<T>(), std::move(service), hooksOf<T>()});
        return *this;
    }

    struct Item {
        std::size_t slot;
        std::unique_ptr<WorldService> service;
        unsigned hooks;
    };
    std::vector<Item>& items() { return items_; }

    enum Hook : unsigned { kFixedStep = 1, kEndFrame = 2, kHierarchy = 4, kBeginFrame = 8 };
    // Which turns T takes: those it overrides.
    template <class T>
    static unsigned hooksOf() {
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedStep), decltype(&WorldService::fixedStep)>) hooks |= kFixedStep;
        if constexpr (!std::is_same_v<decltype(&T::endFrame), decltype(&WorldService::endFrame)>) hooks |= kEndFrame;
        if constexpr (!std::is_same_v<decltype(&T::hierarchyChanged), decltype(&WorldService::hierarchyChanged)>)
            hooks |= kHierarchy;
        if constexpr (!std::is_same_v<decltype(&T::beginFrame), decltype(&WorldService::beginFrame)>) hooks |= kBeginFrame;
        return hooks;
    }

private:
    std::vector<Item> items_;
};

}  // namespace frost
