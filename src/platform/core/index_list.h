#pragma once
// The members of one search index (a type's components, a tag's objects)
// in the order they joined. Each member knows its place, so leaving costs
// the same however long the list is: it leaves a hole, and the holes are
// closed, keeping the order, once they are as many as the members. A
// search skips the holes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frost {

template <class T>
class IndexList {
public:
    void add(T& member, std::uint32_t& place) {
        place = static_cast<std::uint32_t>(items_.size());
        items_.push_back(&member);
    }
    // `placeOf(member)` is where a member keeps its place, for those the
    // closing of holes moves.
    template <class PlaceOf>
    void remove(std::uint32_t place, PlaceOf placeOf) {
        items_[place] = nullptr;
        if (++holes_ * 2 < items_.size()) return;
        std::size_t out = 0;
        for (T* m : items_) {
            if (m == nullptr) continue;
            placeOf(*m) = static_cast<std::uint32_t>(out);
            items_[out++] = m;
        }
        items_.resize(out);
        holes_ = 0;
    }

    // The members and holes (nullptr), in the order the members joined.
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace frost
