#pragma once
// A table whose rows are reused: a slot freed goes on a list, and the next
// row taken is the last one freed, else a new one at the end, so a table
// in steady use neither grows nor allocates.

#include <cstdint>
#include <vector>

namespace frost {

template <class Row>
std::uint32_t takeSlot(std::vector<Row>& rows, std::vector<std::uint32_t>& freed) {
    if (!freed.empty()) {
        const std::uint32_t slot = freed.back();
        freed.pop_back();
        return slot;
    }
    rows.emplace_back();
    return static_cast<std::uint32_t>(rows.size() - 1);
}

}  // namespace frost
