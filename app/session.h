#pragma once
// What every command of the program sets up: a world over the game's
// content, its store (a fresh one unless a data folder is named), the seed
// and the log's echo.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.h"

namespace frost::app {

struct SessionOptions {
    std::uint64_t seed = 1;
    // Unset: a fresh store, removed at exit. Empty: the game's own data folder.
    std::optional<std::string> dataDir;
    std::filesystem::path contentRoot;
    bool verbose = false;
};

class Session {
public:
    // Throws std::runtime_error (or ContentError) with a message to show.
    explicit Session(const SessionOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World& world() { return *world_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    std::filesystem::path dataFolder_;
    bool removeDataFolder_ = false;
    std::unique_ptr<World> world_;
};

}  // namespace frost::app
