#pragma once
// `frostline shell`: scenario commands typed line by line. On a terminal
// the line is edited (line_editor.h), with a history kept in the data folder
// and tab completion from the live world; piped, lines are read plainly.
// `help` and `help COMMAND` tell the commands; failures go to stderr and
// the session goes on; Ctrl-C stops a running `wait` or `frames`, or drops
// the line being typed, and returns to the prompt.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "scenario/scenario.h"

namespace frost::app {

// Where the shell's lines come from.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line; none at the end of input.
    virtual std::optional<std::string> next() = 0;
};

// Lines of a stream (a pipe, a file), without a prompt.
std::unique_ptr<LineSource> streamLines(std::istream& in);
// The terminal through the line editor: the prompt, editing, completion over
// `world`, and the history in `historyFile` (read at the start, written
// after every line; throws DataFolderFileError when a link or anything but a
// plain file is there).
std::unique_ptr<LineSource> terminalLines(World& world, const std::filesystem::path& historyFile);

// Runs lines until the end of input or `quit`. Piped (not interactive), it
// returns 1 when a line failed, otherwise 0.
int runShell(Scenario& scenario, LineSource& lines, std::ostream& out, std::ostream& err, bool interactive);

}  // namespace frost::app
