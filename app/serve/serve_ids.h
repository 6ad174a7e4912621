#pragma once
// The ids by which a page names the scene's objects: each object gets one
// the first time a snapshot shows it and keeps it while it lives; an id is
// never given twice, so a page that names an object destroyed since (whose
// memory another object may now use) is told it is gone rather than acting
// on the newcomer.

#include <cstdint>
#include <unordered_map>

#include "platform/core/game_object.h"

namespace frost::app::serve {

class ObjectIds {
public:
    explicit ObjectIds(std::uint64_t first = 1) : next_(first) {}
    std::uint64_t idOf(const GameObject& object);
    std::uint64_t nextId() const { return next_; }
    // The live object with that id, or null.
    GameObject* find(std::uint64_t id) const;

private:
    void forgetTheDead();

    std::unordered_map<const GameObject*, std::uint64_t> ids_;
    std::unordered_map<std::uint64_t, Ref<GameObject>> objects_;
    std::uint64_t next_;
    std::size_t liveAtLastSweep_ = 0;
};

}  // namespace frost::app::serve
