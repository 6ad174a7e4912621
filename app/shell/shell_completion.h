#pragma once
// Tab completion in the shell, from the live world: commands, the words of
// their forms as their help gives them (shell_help.h), expectation words,
// scenes, templates, component types and static classes, objects (@Name),
// and after a target and a dot its fields, operations, properties and
// components.

#include <string>
#include <string_view>
#include <vector>

namespace frost {
class World;
}

namespace frost::app {

struct Completion {
    // The words that complete the last word, sorted, each once.
    std::vector<std::string> words;
    // They name targets, which a `.` may go on (no space after them).
    bool targets = false;
};

// The completion of the last word of `lineBefore` (the line up to the cursor).
Completion completions(World& world, std::string_view lineBefore);

}  // namespace frost::app
