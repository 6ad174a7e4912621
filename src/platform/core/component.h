#pragma once
// Base of every script and kit part attached to a scene object. The world
// calls the hooks a type overrides: creation, enable, start, the frame hooks,
// disable and destruction.

#include <cstdint>
#include <string_view>

#include "platform/core/component_pool.h"
#include "platform/core/instance.h"
#include "platform/core/sequence.h"
#include "platform/core/type_info.h"

namespace frost {

class GameObject;
class Scheduler;
struct Collision;
class Collider;

class Component : public Object {
public:
    ~Component() override = default;

    static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
    static void operator delete(void* memory) noexcept { detail::releaseComponent(memory); }

    // Hooks. OnCreate runs when the object is built or cloned, OnEnable each
    // time the component becomes active and enabled, Start once before its
    // first frame hook, OnDisable and OnDestroy on the way out.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events, delivered after the fixed step to the components of
    // both objects (and of a collider's rigid body's object), enabled or not.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider& /*other*/) {}
    virtual void OnTriggerStay2D(Collider& /*other*/) {}
    virtual void OnTriggerExit2D(Collider& /*other*/) {}

    GameObject& gameObject() const { return *owner_; }
    World& world() const;  // its game object's (game_object.h)
    const TypeInfo& type() const { return TypeInfo::ofIndex(type_); }
    std::uint32_t typeIndex() const { return type_; }  // type().index(), without the type

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Starts `sequence` on this component; refused (and logged) while the
    // component's object is inactive, as nothing would ever resume it.
    SequenceHandle startSequence(Sequence sequence);
    void stopAllSequences();

    // Delayed call of this component's operation `name` after `seconds` of
    // game time; dies with the object. An unknown name is a programming error.
    void invoke(std::string_view name, float seconds);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    template <class T>
    T* getComponent() const;

protected:
    Component() = default;

private:
    friend class World;
    friend class TypeInfo;
    friend const InstanceTable& tableOf(const Component& component);

    // In the room the object's slot leaves before the next pointer: with
    // the vtable's pointer, a component is 24 bytes before its own members.
    std::uint16_t type_ = 0;  // its type's index
    bool enabled_ : 1 = true;
    bool live_ : 1 = false;
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    GameObject* owner_ = nullptr;
};
static_assert(sizeof(void*) != 8 || sizeof(Component) == 24, "a component's base is three words");

}  // namespace frost
