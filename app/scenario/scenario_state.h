#pragma once
// What a scenario keeps from one line to the next.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/base/json.h"

namespace frost::app::scenario {

struct State {
    std::optional<Json> result;            // what the last call returned; empty when it returns nothing
    std::string resultOf;                  // that call, for messages
    std::optional<std::size_t> mark;       // a place in the log, counted from its first line ever (Log::dropped)
};

}  // namespace frost::app::scenario
