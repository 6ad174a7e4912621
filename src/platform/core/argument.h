#pragma once
// The optional argument of an operation called by name: from a button or
// event binding, a delayed call, or a scenario line.

#include <string>
#include <variant>

#include "platform/core/instance.h"

namespace frost {

class GameObject;

enum class ArgKind { None, Int, Float, String, Object };

std::string_view argKindName(ArgKind kind);

using Argument = std::variant<std::monostate, int, float, std::string, Ref<GameObject>>;

ArgKind kindOf(const Argument& argument);

// Whether an argument of kind `given` can be passed where `wanted` is taken:
// exact kinds, and integers where floats are taken.
bool argumentFits(ArgKind wanted, const Argument& given);

}  // namespace frost
