#pragma once
// How expectations compare what they find with what a scenario wants.
//
// A whole number (written without a point) compares exactly: `100` holds for
// a float field at 100 and not at 100.5. A number with a point holds within
// a relative 1e-4 of itself (`0.0` only for 0). Texts, flags and null compare
// exactly, lists and objects entry by entry, and `@Name` holds for a
// reference whose path is that name or ends with `/Name`. The typed stores
// (preferences) are strict about kinds as well: a whole number wants a stored
// whole number, a number with a point a stored float.
//
// A tolerance (`VALUE within T`) makes every number of the value hold within
// T of the expected one, whole numbers too: a number, each coordinate of a
// point, each entry of a list.

#include <optional>
#include <string>
#include <vector>

#include "scenario/scenario_tokens.h"

namespace frost::app::scenario {

enum class Relation { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, OneOf };

struct Expected {
    Relation relation = Relation::Equal;
    std::vector<Json> values;  // one, or the choices of `one of`
    std::string written;       // as the scenario wrote it, for messages
    std::optional<double> within;
};

// Kinds: whether a stored value must have the expected one's kind as well.
enum class Kinds { Loose, Strict };

bool sameValue(const Json& expected, const Json& actual, Kinds kinds = Kinds::Loose,
               std::optional<double> within = std::nullopt);
// Throws ScenarioFailure when an ordering is asked of something that is not a number.
bool holds(const Expected& expected, const Json& actual, Kinds kinds = Kinds::Loose);

std::string show(const Json& j);

}  // namespace frost::app::scenario
