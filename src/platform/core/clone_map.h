#pragma once
// While cloning, maps each original object and component to its copy, so
// that references inside the clone point at the clone's own parts.
//
// The pairs are kept in a list in the order they were made, and each
// original notes its pair's place beside its slot in the instance table: a
// level of thousands of objects is cloned without a hash map that grows,
// rehashes and misses the cache on every reference it maps.

#include <cstdint>
#include <vector>

#include "platform/core/instance.h"

namespace frost {

class CloneMap {
public:
    // For originals and copies that are all in `table`.
    explicit CloneMap(InstanceTable& table) : table_(table) {}

    void add(const Object& original, Object& copy) {
        table_.noteClone(original, static_cast<std::uint32_t>(pairs_.size()));
        pairs_.push_back({&original, &copy});
    }
    // The copy of `original` when it is part of what is cloned; otherwise
    // `original` itself (a reference to something outside stays as it was).
    // An original's note may be left from an earlier clone: it counts only
    // when its place in this list holds that original.
    Object* map(Object* original) const {
        if (original == nullptr) return nullptr;
        const std::uint32_t index = table_.cloneNote(*original);
        return index < pairs_.size() && pairs_[index].original == original ? pairs_[index].copy : original;
    }

private:
    struct Pair {
        const Object* original;
        Object* copy;
    };
    InstanceTable& table_;
    std::vector<Pair> pairs_;
};

}  // namespace frost
