// Fuzz target of the scenario language's parsing: each line of the input is
// split into tokens, each token read as a literal and resolved as a target
// in a world playing the story's first level, and its comment read for the
// state a recording notes in it. A mistake must be a ScenarioFailure or a
// TargetError, and nothing may crash or leak; what the
// tokenizer lets through is text that the JSON of values can write.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/game_types.h"
#include "scenario/scenario.h"
#include "scenario/scenario_values.h"
#include "scenario/state_hash.h"
#include "scenario/target_path.h"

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
    namespace scenario = frost::app::scenario;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        scenario::Tokens tokens;
        std::string_view comment;
        try {
            tokens = scenario::tokenize(line, comment);
        } catch (const frost::app::ScenarioFailure&) {
            continue;
        }
        scenario::notedState(comment);
        for (const scenario::Token& token : tokens) {
            scenario::literal(token).dump();
            try {
                frost::app::resolveTarget(*g_world, token.text).value();
            } catch (const frost::app::TargetError&) {
            }
        }
    }
    return 0;
}
