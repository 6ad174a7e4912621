#pragma once
// Where the program finds the game's content: named by --content, else by
// FROSTLINE_CONTENT, else beside the program itself (installed, or in the
// build folder), so that a build or an install runs from any folder and no
// path is fixed when the program is built.
//
//   PREFIX/bin/frostline          the program
//   PREFIX/share/frostline/content  its content (scenes/, templates/, ...)

#include <filesystem>
#include <optional>
#include <string>

namespace frost::app {

inline constexpr const char* kContentVariable = "FROSTLINE_CONTENT";

// The content folder beside a program at `program` (PROGRAM/../share/frostline/content).
std::filesystem::path contentBeside(const std::filesystem::path& program);
// A folder of the running program's own files: PROGRAM/../share/frostline/NAME.
std::filesystem::path besideTheProgram(const std::string& name);

// The content folder to use: `given` (--content), else the variable, else
// beside the running program. Throws std::runtime_error naming where it
// looked when the folder found holds no scenes/.
std::filesystem::path findContent(const std::optional<std::filesystem::path>& given);

}  // namespace frost::app
