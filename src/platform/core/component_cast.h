#pragma once
// dynamic_cast<T*> of a component, as the searches of an object's components
// by class do for every component they pass. Each TypeInfo makes one class,
// so what the cast makes of a component depends on its TypeInfo alone: it is
// worked out once per pair of types and kept, and later casts cost a load
// and an add instead of a walk of the class's bases that compares type names
// as strings at each step (a tenth of the story's time went there).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/core/component.h"

namespace frost {
namespace detail {

// What casts to one class made of each type of component, by type index.
// Worlds on several threads may fill it at once: each entry is one atomic
// word, and every thread that works one out finds the same.
class CastTable {
public:
    // The game declares about a hundred types; beyond this, casts are made
    // each time. Every class cast to has a table, and a launch touches the
    // pages of those it uses: half a kilobyte each packs eight to a page.
    static constexpr std::uint32_t kTypes = 256;

    template <class Cast>
    void* cast(Component& c, Cast dynamicCast) {
        char* const base = reinterpret_cast<char*>(&c);
        const std::uint32_t type = c.typeIndex();
        if (type >= kTypes) return dynamicCast(c);
        std::int16_t known = entries_[type].load(std::memory_order_relaxed);
        if (known == kUnknown) {
            void* made = dynamicCast(c);
            if (made == nullptr) {
                known = kNone;
            } else {
                const std::ptrdiff_t offset = static_cast<char*>(made) - base;
                // A class placed that far into a component is cast each time.
                if (offset < kNone + 1 - kOffset || offset > INT16_MAX - kOffset) return made;
                known = static_cast<std::int16_t>(kOffset + offset);
            }
            entries_[type].store(known, std::memory_order_relaxed);
        }
        return known == kNone ? nullptr : base + (known - kOffset);
    }

private:
    static constexpr std::int16_t kUnknown = 0;
    static constexpr std::int16_t kNone = 1;
    static constexpr std::int16_t kOffset = 1 << 14;  // the class's offset in the component, moved clear of the marks

    std::array<std::atomic<std::int16_t>, kTypes> entries_{};
};

}  // namespace detail

template <class T>
T* componentAs(Component& c) {
    static detail::CastTable table;
    return static_cast<T*>(table.cast(c, [](Component& c) -> void* { return dynamic_cast<T*>(&c); }));
}

}  // namespace frost
