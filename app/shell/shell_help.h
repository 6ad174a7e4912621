#pragma once
// `help` and `help COMMAND` in the shell: each command's form, what it
// does, and an example to copy.

#include <optional>
#include <string>
#include <vector>

namespace frost::app {

struct CommandHelp {
    const char* name;
    const char* usage;
    const char* does;
    const char* example;
};

// Every command of the scenario language, and the shell's own (help, quit).
// A usage gives each form of the command, split by ` | `, in words: a word
// in capitals is a placeholder (TARGET, SCENE, ...), any other is written as
// it stands; `a|b` is a choice and `[...]` an optional part. The shell's
// completion reads the forms, so a command's help is also its completion.
const std::vector<CommandHelp>& commandHelp();

// The text of `help` (no name) or `help NAME`; none for a name without help.
std::optional<std::string> helpText(const std::string& name);

}  // namespace frost::app
