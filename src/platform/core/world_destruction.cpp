// Deferred and timed destruction: objects marked during the frame are
// disabled and destroyed with their children at its end.

#include <algorithm>
#include <cassert>

#include "platform/core/world.h"

namespace frost {

// Queues objects and components for destruction and tears them down later, in processDestruction.
// Calling destroy on an object marks its whole tree at once, so a second call on it or on a child
// returns early, and queues only the top object. processDestruction moves due timed entries into
// that queue, then works in rounds, components before objects, until hooks queue nothing more.
// destroyNow runs the hooks for a batch of roots, and release frees each object.
void World::destroy(GameObject& object) {
    assert(!object.dormant_ && "templates are not destroyed by scripts");
    if (object.destroyMarked_) return;
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    for (GameObject* o : tree) o->destroyMarked_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::destroy(Component& component) { componentDestroyQueue_.emplace_back(&component); }

// A delay below zero counts as zero: -3 at time 10 is due at 10. The object isn't marked until
// then, and the Ref lets it die earlier.
void World::destroy(GameObject& object, float seconds) {
    timedDestruction_.push_back({time_.time() + std::max(0.0f, seconds), Ref<GameObject>(&object)});
}


void World::collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children_) collectTree(*child, out);
}

void World::processDestruction() {
    if (!timedDestruction_.empty() && time_.clockRunning()) {
        const double now = time_.time() + kTimeEpsilon;
        std::erase_if(timedDestruction_, [&](const TimedDestruction& t) {
            GameObject* o = t.object.get();
            if (o && t.due <= now) destroy(*o);
            return !o || t.due <= now;
        });
    }
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapping empties the queue first, so components that hooks destroy go to the next round
        // and not into the vector being walked.
        components.swap(componentDestroyQueue_);
        for (const auto& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) continue;
            GameObject& o = *c->owner_;
            if (c->live_) {
                c->live_ = false;
                leaveHooks(*c);
                c->OnDisable();
            }
            c->OnDestroy();
            scheduler_.stopAll(*c);
            delayedCalls_.cancelAll(*c);
            leaveHooks(*c);
            std::erase(componentsOf(c->type()), c);
            instances_.remove(*c);
            // Searched only now because the hooks above may have added components. The erase frees
            // c, so it must come last.
            const auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                         [c](const auto& owned) { return owned.get() == c; });
            o.components_.erase(it);
        }
        // An object whose parent is also marked is dropped: destroy(child) then destroy(parent)
        // queues both, but the child goes with the parent's tree.
        std::vector<GameObject*> roots;
        for (const auto& ref : destroyQueue_)
            if (GameObject* o = ref.get(); o && !(o->parent_ && o->parent_->destroyMarked_)) roots.push_back(o);
        destroyQueue_.clear();
        destroyNow(roots);
    }
}

void World::destroyNow(const std::vector<GameObject*>& roots) {
    if (roots.empty()) return;
    std::vector<Ref<GameObject>> tree;
    {
        std::vector<GameObject*> all;
        for (GameObject* r : roots) collectTree(*r, all);
        for (GameObject* o : all) {
            o->destroyMarked_ = true;
            o->dying_ = true;
            tree.emplace_back(o);
        }
    }
    for (GameObject* r : roots) setHierarchyActive(*r, false);
    for (const auto& ref : tree) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
    }
    // One pass over the indexes for the whole batch: a scene of thousands of
    // objects is torn down in linear time.
    for (auto& list : byType_) std::erase_if(list, [](const Component* c) { return c->owner_->dying_; });
    for (auto& [tag, list] : byTag_) std::erase_if(list, [](const GameObject* o) { return o->dying_; });
    std::erase_if(roots_, [](const GameObject* o) { return o->dying_; });
    // Parents precede children in tree, so walking backwards frees children first, while the
    // parent_ read here still points to a live object.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if (GameObject* o = it->get()) {
            if (o->parent_ && !o->parent_->dying_) std::erase(o->parent_->children_, o);
            release(*o);
        }
}

void World::release(GameObject& o) {
    for (auto& c : o.components_) {
        if (!o.dormant_) {
            scheduler_.stopAll(*c);
            delayedCalls_.cancelAll(*c);
            leaveHooks(*c);
        }
        instances_.remove(*c);
    }
    instances_.remove(o);
    auto& list = o.dormant_ ? dormant_ : objects_;
    const std::size_t index = o.listIndex_;
    // The last entry fills the gap: with four objects and index 1, the one at 3 moves to 1 and
    // takes that listIndex_.
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
        list[index]->listIndex_ = index;
    }
    list.pop_back();  // frees o
}

}  // namespace frost
