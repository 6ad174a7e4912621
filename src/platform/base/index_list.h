#pragma once
// The members of one search index (a type's components, a tag's objects)
// in the order they joined. Leaving costs the same however long the list
// is (holed_list.h); the holes are closed once they are as many as the
// members. A search skips the holes.

#include <cstdint>

#include "platform/base/holed_list.h"

namespace frost {

template <class T>
class IndexList {
public:
    void add(T& member, std::uint32_t& place) { list_.add(member, place); }
    // `placeOf(member)` is where a member keeps its place, for those the
    // closing of holes moves.
    template <class PlaceOf>
    void remove(std::uint32_t place, PlaceOf placeOf) {
        list_.leave(place);
        if (list_.holes() * 2 >= list_.items().size()) list_.compact(placeOf);
    }

    // The members and holes (nullptr), in the order the members joined.
    const std::vector<T*>& items() const { return list_.items(); }

private:
    HoledList<T, std::uint32_t> list_;
};

}  // namespace frost
