#pragma once
// Members in the order they joined, where each member keeps its own place
// (an index into the list) so that leaving costs the same however long the
// list is: a leaver leaves a hole (nullptr), and compact() closes the holes,
// keeping the order and telling each moved member its new place. The lists
// built on it choose when to close them: a frame hook's list after its pass,
// a search index once the holes are as many as the members.

#include <cstddef>
#include <vector>

namespace frost {

template <class T, class Place>
class HoledList {
public:
    void add(T& member, Place& place) {
        place = static_cast<Place>(items_.size());
        items_.push_back(&member);
    }
    void leave(Place place) {
        items_[static_cast<std::size_t>(place)] = nullptr;
        ++holes_;
    }
    // `placeOf(member)` is where a member keeps its place.
    template <class PlaceOf>
    void compact(PlaceOf placeOf) {
        std::size_t out = 0;
        for (T* m : items_) {
            if (m == nullptr) continue;
            placeOf(*m) = static_cast<Place>(out);
            items_[out++] = m;
        }
        items_.resize(out);
        holes_ = 0;
    }

    void reserve(std::size_t members) { items_.reserve(members); }

    // The members and holes, in the order the members joined.
    const std::vector<T*>& items() const { return items_; }
    std::size_t holes() const { return holes_; }

private:
    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace frost
