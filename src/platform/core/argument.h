#pragma once
// An argument of an operation called by name: the optional one of a button
// or event binding or a delayed call, or one of a scenario line's.

#include <string>
#include <variant>

#include "platform/core/instance.h"
#include "platform/base/math.h"

namespace frost {

class GameObject;

enum class ArgKind { None, Int, Float, String, Object, Bool, Point };

std::string_view argKindName(ArgKind kind);

using Argument = std::variant<std::monostate, int, float, std::string, Ref<GameObject>, bool, Vec3>;

ArgKind kindOf(const Argument& argument);

// Whether an argument of kind `given` can be passed where `wanted` is taken:
// exact kinds, and integers where floats are taken.
bool argumentFits(ArgKind wanted, const Argument& given);

}  // namespace frost
