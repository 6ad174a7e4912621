// Fuzz target of the scenario line's completion, which the shell's terminal
// and the page's scenario box (GET /api/complete?line=...) ask for: each line
// of the input, as typed up to the caret, completed over a world playing the
// story's first level. Both take an exception for nothing to complete; nothing
// may crash or leak.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fuzz/story_world.h"
#include "shell/shell_completion.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::storyWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::forEachLine(std::string_view(reinterpret_cast<const char*>(data), size), [](std::string_view line) {
        try {
            frost::app::completions(fuzzing::storyWorld(), line);
        } catch (const std::exception&) {
        }
    });
    return 0;
}
