#pragma once
// Which character set the multi-string canvas draws its random characters
// from (the sets themselves are the canvas's).

#include <array>
#include <string_view>
#include <utility>

#include "platform/data/enum_names.h"

enum class RandomCharsType : int { LowerCase, UpperCase, LowerUpperCase, Digits, Symbols, All };

template <>
struct frost::EnumNames<RandomCharsType> {
    static constexpr std::array<std::pair<std::string_view, RandomCharsType>, 6> values{{
        {"LowerCase", RandomCharsType::LowerCase},
        {"UpperCase", RandomCharsType::UpperCase},
        {"LowerUpperCase", RandomCharsType::LowerUpperCase},
        {"Digits", RandomCharsType::Digits},
        {"Symbols", RandomCharsType::Symbols},
        {"All", RandomCharsType::All},
    }};
};
