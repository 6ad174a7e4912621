#pragma once
// A scene given as JSON, read from a folder of its own beside the game's
// templates: what the loader says of it.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "support/test_folder.h"

namespace testing_support {

// The loader's refusal of the scene "Bad" of `sceneJson`; none when it loads.
inline std::optional<frost::ContentError> sceneRefusalOf(const std::string& sceneJson) {
    const TestFolder folder("frostline-bad-scene");
    folder.write("scenes/Bad.json", sceneJson);
    std::filesystem::create_directory_symlink(std::filesystem::absolute(FROSTLINE_CONTENT_DIR) / "templates",
                                              folder.path() / "templates");
    frost::WorldSettings settings;
    settings.services.add(std::make_unique<frost::ContentLibrary>(folder.path()));
    frost::World world(std::move(settings));
    try {
        content(world).scene("Bad");
    } catch (const frost::ContentError& e) {
        return e;
    }
    return std::nullopt;
}

// Its message.
inline std::optional<std::string> sceneErrorOf(const std::string& sceneJson) {
    const std::optional<frost::ContentError> refusal = sceneRefusalOf(sceneJson);
    return refusal ? std::optional<std::string>(refusal->what()) : std::nullopt;
}

// The same for a scene of one object, "Thing", with the components given as JSON.
inline std::optional<std::string> loadErrorOf(const std::string& components) {
    return sceneErrorOf(R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}");
}

}  // namespace testing_support
