#pragma once
// The scenario language's words for what a page did, so that a recording
// of a session is an ordinary scenario: numbers that read back as the very
// floats the game holds, texts and names as the language's tokens, and the
// objects by the shortest `@Parent/Name` that names them alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/world.h"

namespace frost::app::serve {

// The shortest decimal that reads back as `value` (through a double, as the
// language reads it); with `point`, a whole value keeps a point ("3.0"), so
// that a stored float is stored as a float again.
std::string exactNumber(float value, bool point = false);
// "[x, y, z]" of exact numbers.
std::string exactPoint(Vec3 value);

// A token that the language reads back as `text`: bare when it can be,
// else quoted, with the escapes the language knows.
std::string word(std::string_view text);
// Always quoted: a text, never a number or a name.
std::string textLiteral(std::string_view text);

// `@Name` of the object, or `@Parent/Name` with as many parents as it
// takes to name it alone among the live objects; the whole path when even
// that names several. With `then` (".Slider.SetValue"), that goes on the
// target, and the whole is one token.
std::string targetOf(World& world, const GameObject& object, std::string_view then = {});
// The same target as it reads, unquoted ("@Level 1").
std::string targetPath(World& world, const GameObject& object);

// How many frames a line runs when it is `frames N` or `wait SECONDS`, read
// as the language reads them; nothing for a line of another shape, which
// is the language's to carry out (or refuse).
std::optional<std::int64_t> framesOfLine(const World& world, std::string_view line);

}  // namespace frost::app::serve
