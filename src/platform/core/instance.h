#pragma once
// Every scene object and component has a slot in its world's instance table.
// References (`Ref<T>`) name a slot and its generation, so a reference to
// something destroyed reads as empty instead of dangling.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/free_slots.h"

namespace frost {

class World;
class InstanceTable;
class GameObject;
class Component;

// An object keeps only its slot: the generation is the table's, the table
// is its game object's, and the rest of a component's bookkeeping is kept
// by the world by slot. A frame hook then streams a component's own
// members and little else, which is what a scene of a million scripts
// costs once they no longer fit the caches.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

protected:
    Object() = default;
    // False once the object has left its world's table (its destruction).
    bool inWorld() const { return slot_ != kNoSlot; }

private:
    friend class InstanceTable;
    friend class World;
    friend class Scheduler;
    template <class T>
    friend class Ref;

    std::uint32_t slot_ = kNoSlot;
};

// The table a live object is in: its own for a game object, its game
// object's for a component.
const InstanceTable& tableOf(const GameObject& object);
const InstanceTable& tableOf(const Component& component);

class InstanceTable {
public:
    explicit InstanceTable(World& world) : world_(world) {}
    World& world() const { return world_; }

    void add(Object& object);
    void remove(Object& object);
    // Objects and components added and removed so far.
    std::uint64_t changes() const { return changes_; }

    // A number kept beside a live object's slot for cloning (clone_map.h):
    // where the object's copy is in the clone's list. It takes no room, as
    // it fills the entry's padding. An object no longer in the table has none.
    void noteClone(const Object& object, std::uint32_t note) { entries_[object.slot_].cloneNote = note; }
    std::uint32_t cloneNote(const Object& object) const {
        return object.slot_ == Object::kNoSlot ? kNoNote : entries_[object.slot_].cloneNote;
    }
    static constexpr std::uint32_t kNoNote = ~std::uint32_t{0};

    std::uint32_t generation(std::uint32_t slot) const { return entries_[slot].generation; }
    Object* find(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t cloneNote = 0;
    };
    World& world_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::uint64_t changes_ = 0;
};

// A weak reference to a scene object or component. Empty when default
// constructed, when made from nullptr, and once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): refs stand in for pointers
        if (target != nullptr) {
            const Object& o = *target;
            assert(o.slot_ != Object::kNoSlot && "a reference needs an object that belongs to a world");
            table_ = &tableOf(*target);
            slot_ = o.slot_;
            generation_ = table_->generation(slot_);
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        return table_ == nullptr ? nullptr : static_cast<T*>(table_->find(slot_, generation_));
    }
    T* operator->() const {
        T* t = get();
        assert(t != nullptr && "use of an empty or destroyed reference");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return table_ != nullptr && table_->find(slot_, generation_) != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    const InstanceTable* table_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

inline void InstanceTable::add(Object& object) {
    const std::uint32_t slot = takeSlot(entries_, free_);
    entries_[slot].object = &object;
    ++changes_;
    object.slot_ = slot;
}

inline void InstanceTable::remove(Object& object) {
    Entry& e = entries_[object.slot_];
    assert(e.object == &object);
    e.object = nullptr;
    ++e.generation;
    free_.push_back(object.slot_);
    ++changes_;
    object.slot_ = Object::kNoSlot;
}

}  // namespace frost
