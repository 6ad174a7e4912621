// Fuzz target of the scenario language's parsing: each line of the input is
// split into tokens, each token read as a literal and resolved as a target
// in a world playing the story's first level, and its comment read for the
// state a recording notes in it. A mistake must be a ScenarioFailure or a
// TargetError, and nothing may crash or leak; what the
// tokenizer lets through is text that the JSON of values can write.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/story_world.h"
#include "scenario/scenario.h"
#include "scenario/scenario_values.h"
#include "scenario/state_hash.h"
#include "scenario/target_path.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::storyWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace scenario = frost::app::scenario;
    fuzzing::forEachLine(std::string_view(reinterpret_cast<const char*>(data), size), [](std::string_view line) {
        scenario::Tokens tokens;
        std::string_view comment;
        try {
            tokens = scenario::tokenize(line, comment);
        } catch (const frost::app::ScenarioFailure&) {
            return;
        }
        scenario::notedState(comment);
        for (const scenario::Token& token : tokens) {
            scenario::literal(token).dump();
            try {
                frost::app::resolveTarget(fuzzing::storyWorld(), token.text).value();
            } catch (const frost::app::TargetError&) {
            }
        }
    });
    return 0;
}
