#pragma once
// Shared by the game's tests: a world over the game's own content, and a
// count of log lines.

#include <string>

#include "game/game_types.h"
#include "platform/core/world.h"
#include "platform/data/content_library.h"

namespace testing_support {

inline frost::WorldSettings gameContent(std::uint64_t seed = 1) {
    frost::WorldSettings s;
    s.services.add(std::make_unique<frost::ContentLibrary>(FROSTLINE_CONTENT_DIR));
    s.seed = seed;
    return s;
}

// A world over the game's content with the game's types and settings.
struct GameWorld : frost::World {
    explicit GameWorld(std::uint64_t seed = 1) : frost::World(gameContent(seed)) { configureGame(*this); }
};

// The number of log lines so far that contain `text`.
inline int logged(const frost::World& world, const std::string& text) {
    int n = 0;
    for (const auto& line : world.log().lines()) n += line.message.find(text) != std::string::npos;
    return n;
}

}  // namespace testing_support
