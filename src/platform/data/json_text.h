#pragma once
// Reading JSON text that people write: a bad text is refused with a
// ContentError naming the source, line:column, the JSON path and what is
// wrong. Nesting too deep for the stack (the JSON library builds and
// destroys values recursively), lists and objects longer than any content
// needs and numbers beyond a double are refused like any other mistake. Well-formed text is read by the quick reader
// (json_quick_reader.h); only what it leaves is read again by the checking
// reader, which follows the text as it streams and says what is wrong.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/json.h"

namespace frost {

// Lists and objects nest at most this deep; the shipped content needs 11.
inline constexpr int kMaxJsonDepth = 64;
// A list holds at most this many entries, an object as many members; the
// shipped content's longest list holds 37.
inline constexpr std::size_t kMaxJsonEntries = 10'000;
// A file read by parseJsonFile holds at most this many bytes (16 MiB); the
// largest shipped content file holds 47 KB.
inline constexpr std::size_t kMaxContentFileBytes = 16 * 1024 * 1024;

// `source` names the text in messages, e.g. "content/scenes/GamePlay.json".
Json parseJsonText(const std::string& text, const std::string& source);

// The same for a file, named by its path; one that cannot be read, one past
// kMaxContentFileBytes and memory running out are ContentErrors too.
Json parseJsonFile(const std::filesystem::path& file);

// "line:column" of a byte of `text`, counted from 1.
std::string lineAndColumn(const std::string& text, std::size_t byte);

}  // namespace frost
