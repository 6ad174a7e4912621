#pragma once

namespace frost {
// Enumerations stored in data list their names once: specialise EnumNames<E>
// with a `values` array of {name, value} pairs.
template <class E>
struct EnumNames;
}  // namespace frost
