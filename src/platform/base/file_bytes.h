#pragma once
// The whole of a file, as bytes, read straight into the string that keeps
// them: content, scenario and served files are read once each and parsed
// from memory, and a stream's buffers and growing copies cost a launch more
// than the read itself.

#include <filesystem>
#include <string>

namespace frost {

// False when the file cannot be opened or read; `out` then holds nothing useful.
bool readFileBytes(const std::filesystem::path& file, std::string& out);

}  // namespace frost
