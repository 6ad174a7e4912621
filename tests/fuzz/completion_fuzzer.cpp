// Fuzz target of the scenario line's completion, which the shell's terminal
// and the page's scenario box (GET /api/complete?line=...) ask for: each line
// of the input, as typed up to the caret, completed over a world playing the
// story's first level. Both take an exception for nothing to complete; nothing
// may crash or leak.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "game/game_types.h"
#include "platform/data/content_library.h"
#include "shell/shell_completion.h"

namespace {

frost::World* g_world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    frost::WorldSettings settings;
    settings.services.add(std::make_unique<frost::ContentLibrary>(FROSTLINE_CONTENT_DIR));
    static frost::World world(std::move(settings));
    configureGame(world);
    world.loadScene("GamePlay");
    world.runFrames(60);
    g_world = &world;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        try {
            frost::app::completions(*g_world, text.substr(start, end - start));
        } catch (const std::exception&) {
        }
        start = end + 1;
    }
    return 0;
}
