#pragma once
// The seam between the shell and the module that edits its lines on a
// terminal (modules/libedit_line_editor.cpp, loaded when a shell starts on
// one): libedit and the three libraries it brings cost every launch a third
// of a millisecond of CPU, and only a shell on a terminal uses them. Only
// standard types cross the seam, and no exception does (the program carries
// a C++ runtime of its own, whose exceptions the module's could not catch):
// the callbacks must not throw.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost::app {

struct LineEditorSettings {
    std::string historyFile;  // read at the start, written after every line
    int historyLines = 1000;
    // The words that complete the last word of the line typed so far; sets
    // `glued` when they take no space after them (a `.` may follow).
    std::function<std::vector<std::string>(std::string_view typed, bool& glued)> complete;
    // Whether Ctrl-C was pressed since the last ask; asking forgets it.
    std::function<bool()> takeInterrupt;
};

class LineEditor {
public:
    virtual ~LineEditor() = default;
    // The next line typed after `prompt`; none at the end of input. Ctrl-C
    // drops the line typed so far and asks again.
    virtual std::optional<std::string> readLine(const char* prompt) = 0;
};

inline constexpr const char* kLineEditorModule = "frostline-line-editor";
inline constexpr const char* kLineEditorEntry = "frostline_line_editor";

// The module's entry point: the editor of the one terminal, or null with
// `whyNot` said.
using MakeLineEditor = LineEditor*(const LineEditorSettings& settings, std::string& whyNot);

}  // namespace frost::app
