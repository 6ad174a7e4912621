#pragma once
// The physics step: moves rigid bodies, finds which colliders meet, and
// tells their objects. Events are collected during the step and delivered
// after it: trigger enter, stay and exit, and collision enter. A pair takes
// part only when one side has a rigid body; a solid pair also needs one
// side to be moved by physics (not kinematic).
//
// Solid contacts are resolved simply: a moving body that would enter a solid
// collider stays where it was and stops, so dropped things come to rest on
// the ground instead of falling through it.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/instance.h"
#include "platform/base/math.h"
#include "platform/core/world.h"
#include "platform/physics/shapes.h"

namespace frost {

class Collider;
class Rigidbody;
class GameObject;

// Every layer but 2 ("Ignore Raycast").
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

// Whether a collider that holds a cast's start is its first hit, at
// distance 0, as the engine's casts have it, or is passed over: a camera rig
// whose base sits inside the player's body looks past that body.
enum class StartInside { Hits, Skipped };

struct RaycastHit {
    Collider* collider;
    Vec3 point;
    float distance;
};

class Physics final : public WorldService {
public:
    // The physics of a world, made empty when first asked for.
    static Physics& of(World& world) { return world.service<Physics>(); }

    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    // One fixed step of `seconds`; the frame runs it after the fixed-update hooks.
    void step(float seconds);
    void fixedStep(float seconds) override { step(seconds); }

    // The nearest collider hit by the ray within `maxDistance`, among
    // objects whose layer is in `layerMask`; trigger volumes count unless
    // `hitTriggers` is false.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true,
                                      StartInside startInside = StartInside::Hits) const;
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, std::uint32_t layerMask = kDefaultRaycastLayers,
                                       bool hitTriggers = true, StartInside startInside = StartInside::Hits) const;

    Vec3 gravity{0, -9.81f, 0};

    // Which rigid body moves a collider changes only with the bodies and the
    // hierarchy; colliders keep their answer until this moves on.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // The colliders taking part (enabled, on active objects), in no set
    // order, and a count that moves on as one joins or leaves.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    std::uint64_t collidersVersion() const { return collidersVersion_; }
    void hierarchyChanged() override { ++structureVersion_; }

private:
    // A collider's part in this step, at the index of its slot.
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        const physics::Shape* shape;
        std::uint32_t id;
        bool trigger;
        bool moving;  // has a body that physics moves
        bool awake;   // has a body that is kinematic or not asleep
    };
    // The broad phase's grid over x and z: which cell an entry covers.
    struct Cell {
        std::uint64_t key;  // the cell's x and z
        std::uint32_t entry;
    };
    struct Span {
        std::int32_t x0, x1, z0, z1;
        bool wide;  // met directly, outside the grid
    };
    struct Contact {
        std::uint64_t key;
        Ref<Collider> a, b;
        bool trigger;
        bool asleep;  // kept from the last step while no side is awake: no events
        bool operator<(const Contact& o) const { return key < o.key; }
    };
    enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Ref<Collider> self, other;
    };

    void integrate(float seconds);
    void findContacts();
    void carrySleepingContacts();
    void mergeCarried();
    // The broad phase: every pair with an awake side whose bounds meet, each once, to consider().
    void testEveryPair();
    void sweepGrid();
    void groupCells();
    void consider(std::uint32_t i, std::uint32_t j);
    void compareContacts();
    void resolve(const Contact& contact);
    void wakeNear(physics::Aabb bounds);
    void makeRoom();
    void deliver();
    static bool stillTakesPart(const Collider* collider);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Entry> entries_;
    std::vector<Cell> cells_, grouped_;
    std::vector<std::uint32_t> bucketEnds_;  // where each bucket of grouped_ ends
    std::vector<Span> spans_;
    std::vector<std::uint32_t> wide_;
    std::vector<float> extents_;
    std::vector<Contact> contacts_, previous_;
    std::vector<Contact> carried_;  // this step's contacts of pairs asleep, in order
    std::vector<Event> events_;
    std::uint32_t nextId_ = 1;
    std::uint64_t structureVersion_ = 1;
    std::uint64_t collidersVersion_ = 1;
};

}  // namespace frost
