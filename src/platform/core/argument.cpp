/*
 * Names the kinds of argument, tells which kind a value holds, and decides whether it fits where
 * another kind is taken.
 */
#include "platform/core/argument.h"

namespace frost {

std::string_view argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
        case ArgKind::Bool: return "true or false";
        case ArgKind::Point: return "a point";
    }
    return "?";
}

ArgKind kindOf(const Argument& argument) {
    // The case numbers follow the order of Argument's alternatives, so both must change together.
    // Index 0, the empty alternative, falls to None.
    switch (argument.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::String;
        case 4: return ArgKind::Object;
        case 5: return ArgKind::Bool;
        case 6: return ArgKind::Point;
        default: return ArgKind::None;
    }
}

bool argumentFits(ArgKind wanted, const Argument& given) {
    const ArgKind kind = kindOf(given);
    // The widening goes one way: an Int fits a Float, but a Float does not fit an Int.
    return kind == wanted || (wanted == ArgKind::Float && kind == ArgKind::Int);
}

}  // namespace frost
