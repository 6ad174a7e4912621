#pragma once
// The world's state as one word: a digest of every object's dump (the
// active scene's and the persistent ones, with the scene's name and its
// clock, as `dump` writes them) and of the frame count. Two runs that left
// the world alike at the same frame agree on it; a field, an object or a
// frame of difference changes it.
//
// `expect state HASH` holds when the world is in that state. A recording of
// `frostline serve` ends with one, and notes the state after each input in
// the input line's comment (`axis Horizontal 1  # state 0123456789abcdef`),
// which `frostline run --trace-state` checks as well: a replay that went
// another way fails on the first line whose state it no longer matches.

#include <optional>
#include <string>
#include <string_view>

#include "scenario/scenario_values.h"

namespace frost::app::scenario {

// 16 hex digits.
std::string stateHash(const World& world);

// `expect state HASH`.
void stateExpectation(const Line& l);

// The state a line's comment notes (a comment that ends with
// `state HASH`), if any.
std::optional<std::string> notedState(std::string_view comment);

// Why a line that has just run leaves the world in another state than its
// comment notes; nothing when it notes none, or the same.
std::optional<std::string> stateDivergence(const World& world, std::string_view line);

}  // namespace frost::app::scenario
