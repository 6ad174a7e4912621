/*
 * Works out where the files installed with the program lie and picks the content folder for a run.
 * findContent takes the first source that is named, and only then tests it: a wrong --content or
 * variable is an error, not a reason to try the next source.
 */
#include "content/content_location.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/base/program_modules.h"

namespace frost::app {

// The first parent_path drops the program's name and the second its folder: /usr/bin/frostline
// gives /usr/share/frostline/content.
std::filesystem::path contentBeside(const std::filesystem::path& program) {
    return program.parent_path().parent_path() / "share" / "frostline" / "content";
}

std::filesystem::path besideTheProgram(const std::string& name) {
    const std::filesystem::path program = runningProgram();
    // When the running program's path is unknown, the bare name has no parents, and the result is
    // share/frostline/NAME relative to the current folder.
    return (program.empty() ? std::filesystem::path("frostline") : program).parent_path().parent_path() / "share" /
           "frostline" / name;
}

std::filesystem::path findContent(const std::optional<std::filesystem::path>& given) {
    std::filesystem::path folder;
    std::string how;
    if (given) {
        folder = *given;
        how = "named by --content";
    } else if (const char* variable = std::getenv(kContentVariable); variable != nullptr && *variable != '\0') {
        // A variable that is set but empty counts as unset.
        folder = variable;
        how = "named by ";
        how += kContentVariable;
    } else {
        folder = besideTheProgram("content");
        how = "beside the program";
    }
    std::error_code ec;
    // With the error code, a folder that cannot be looked into ends in the message below and not
    // in a filesystem_error.
    if (!std::filesystem::is_directory(folder / "scenes", ec)) {
        std::string message = "no content in ";
        message.append(folder.string()).append(" (").append(how).append("): it holds no scenes/ folder; ");
        message.append("name the content folder with --content DIR or ").append(kContentVariable).append("=DIR");
        throw std::runtime_error(message);
    }
    return folder;
}

}  // namespace frost::app
