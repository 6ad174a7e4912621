#pragma once
// A scene given as JSON, read from a folder of its own beside the game's
// templates: what the loader says of it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"

namespace testing_support {

// The loader's error for the scene "Bad" of `sceneJson`; none when it loads.
inline std::optional<std::string> sceneErrorOf(const std::string& sceneJson) {
    namespace fs = std::filesystem;
    // Its own folder: ctest runs the cases side by side.
    const fs::path folder = fs::path(::testing::TempDir()) / ("frostline-bad-scene-" + std::to_string(::getpid()));
    fs::create_directories(folder / "scenes");
    fs::create_directory_symlink(fs::absolute(FROSTLINE_CONTENT_DIR) / "templates", folder / "templates");
    std::ofstream(folder / "scenes" / "Bad.json") << sceneJson;
    std::optional<std::string> error;
    {
        frost::WorldSettings settings;
        settings.services.add(std::make_unique<frost::ContentLibrary>(folder));
        frost::World world(std::move(settings));
        try {
            content(world).scene("Bad");
        } catch (const frost::ContentError& e) {
            error = e.what();
        }
    }
    fs::remove_all(folder);
    return error;
}

// The same for a scene of one object, "Thing", with the components given as JSON.
inline std::optional<std::string> loadErrorOf(const std::string& components) {
    return sceneErrorOf(R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}");
}

}  // namespace testing_support
