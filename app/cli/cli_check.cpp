// `frostline check`: content and scenario files, without running them.

#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "content/content_check.h"
#include "content/content_location.h"

namespace frost::app::cli {

void addCheckCommand(Parser& parser) {
    // A local type suffices, since only the parse and the action below ever use these values.
    struct CheckOptions {
        std::vector<std::string> paths;
        std::optional<std::filesystem::path> content;
    };
    // Shared because this function returns before the line is parsed: the parser writes into these
    // fields later, and the action's copy of the pointer keeps them alive until it has run.
    auto options = std::make_shared<CheckOptions>();
    Command& command =
        parser.command("check",
                       "check content (scenes, templates, settings) and scenario files without running them; "
                       "every fault as FILE: /json/pointer: message or FILE:LINE: message; exit 1 when there is one");
    command.arguments("PATH", options->paths,
                      "content files, scenario files and folders to check (default: the whole content folder)", false);
    addContentOption(command, options->content);
    command.action([options] {
        const CheckResult result = checkContent(findContent(options->content), options->paths);
        for (const std::string& fault : result.faults) std::cout << fault << "\n";
        std::cout << result.files << (result.files == 1 ? " file" : " files") << " checked, " << result.faults.size()
                  << (result.faults.size() == 1 ? " fault" : " faults") << "\n";
        // Faults are the command's result and go to standard output; the exit code is 1 if there
        // is even one. A good single file prints "1 file checked, 0 faults" and returns 0.
        return result.faults.empty() ? 0 : kFailed;
    });
}

}  // namespace frost::app::cli
