#pragma once
// What the fuzz targets of scenario lines share: a world playing the story's
// first level, made once, and the input cut into lines.

#include <algorithm>
#include <memory>
#include <string_view>

#include "game/game_types.h"
#include "platform/data/content_library.h"

namespace fuzzing {

// The world, a second into the first level; made at the first call.
inline frost::World& storyWorld() {
    static frost::World& world = []() -> frost::World& {
        frost::WorldSettings settings;
        settings.services.add(std::make_unique<frost::ContentLibrary>(FROSTLINE_CONTENT_DIR));
        static frost::World made(std::move(settings));
        configureGame(made);
        made.loadScene("GamePlay");
        made.runFrames(60);
        return made;
    }();
    return world;
}

// Calls `each` with every line of `text`, the last one too when it has no line feed.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace fuzzing
