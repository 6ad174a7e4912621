#pragma once
// Whether two JSON values are the same down to each number's kind (signed,
// unsigned or double) and each double's bits, which the library's own
// comparison looks past.

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>

#include "platform/base/json.h"

namespace testing_support {

inline bool sameJson(const frost::Json& a, const frost::Json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameJson(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float())
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    return a == b;
}

}  // namespace testing_support
