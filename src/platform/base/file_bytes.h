#pragma once
// The whole of a file, as bytes, read straight into the string that keeps
// them: content, scenario and served files are read once each and parsed
// from memory, and a stream's buffers and growing copies cost a launch more
// than the read itself.

#include <cstddef>
#include <filesystem>
#include <string>

namespace frost {

// False when the file cannot be opened or read; `out` then holds nothing useful.
bool readFileBytes(const std::filesystem::path& file, std::string& out);
// The same for a file of at most `maxBytes`: a larger one is not read (or
// not past them), `tooLarge` is set and the answer is false.
bool readFileBytes(const std::filesystem::path& file, std::string& out, std::size_t maxBytes, bool& tooLarge);

}  // namespace frost
