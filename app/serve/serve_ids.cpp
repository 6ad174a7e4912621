#include "serve/serve_ids.h"

namespace frost::app::serve {

std::uint64_t ObjectIds::idOf(const GameObject& object) {
    if (const auto it = ids_.find(&object); it != ids_.end()) {
        const auto known = objects_.find(it->second);
        if (known != objects_.end() && known->second.get() == &object) return it->second;
        // The object that had this address is gone; this is another one.
        objects_.erase(it->second);
        ids_.erase(it);
    }
    if (ids_.size() > 2 * liveAtLastSweep_ + 1024) forgetTheDead();
    const std::uint64_t id = next_++;
    ids_.emplace(&object, id);
    objects_.emplace(id, Ref<GameObject>(const_cast<GameObject*>(&object)));
    return id;
}

GameObject* ObjectIds::find(std::uint64_t id) const {
    const auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

// Projectiles and enemies come and go for as long as the server runs.
void ObjectIds::forgetTheDead() {
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->second.get() == nullptr) {
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = ids_.begin(); it != ids_.end();) {
        if (!objects_.contains(it->second)) {
            it = ids_.erase(it);
        } else {
            ++it;
        }
    }
    liveAtLastSweep_ = objects_.size();
}

}  // namespace frost::app::serve
