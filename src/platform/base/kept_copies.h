#pragma once
// Copies of a list taken before a walk whose steps may change the list (an
// event's bindings, an object's children), kept from one walk to the next:
// one copy per depth of nesting, as a step may start another walk. A copy
// reuses its buffer and, copied over, its items' storage, so a walk
// allocates nothing once the copies have grown to their working size.

#include <cstddef>
#include <deque>
#include <vector>

namespace frost {

template <class T>
class KeptCopies {
public:
    // The copy of `list` for one walk; its buffer goes back when it ends.
    class Copy {
    public:
        Copy(KeptCopies& kept, const std::vector<T>& list) : kept_(kept) {
            if (kept.depth_ == kept.lists_.size()) kept.lists_.emplace_back();
            items_ = &kept.lists_[kept.depth_++];  // a deque: a deeper copy never moves this one
            items_->assign(list.begin(), list.end());
        }
        ~Copy() { --kept_.depth_; }
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;

        auto begin() const { return items_->cbegin(); }
        auto end() const { return items_->cend(); }

    private:
        KeptCopies& kept_;
        std::vector<T>* items_;
    };

private:
    std::deque<std::vector<T>> lists_;
    std::size_t depth_ = 0;
};

// The copies of one kind of list, for the program's whole life: never
// destroyed, as a world kept in a static may still walk its lists while the
// program ends. Worlds run on one thread at a time, as World::current() has
// it.
template <class T>
KeptCopies<T>& keptCopies() {
    static auto* copies = new KeptCopies<T>;
    return *copies;
}

}  // namespace frost
