#include "session.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

#include "game_types.h"
#include "platform/data/content_library.h"
#include "platform/store/storage.h"

namespace frost::app {
namespace {

std::filesystem::path makeFreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frostline-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder in " +
                                                                       std::filesystem::temp_directory_path().string());
    return pattern;
}

}  // namespace

Session::Session(const SessionOptions& options) {
    if (!options.dataDir) {
        dataFolder_ = makeFreshFolder();
        removeDataFolder_ = true;
    } else {
        dataFolder_ = options.dataDir->empty() ? defaultDataFolder() : std::filesystem::path(*options.dataDir);
    }
    WorldSettings settings;
    settings.services.add(std::make_unique<ContentLibrary>(options.contentRoot));
    settings.seed = options.seed;
    settings.services.add(std::make_unique<Storage>(openSqliteStorage(dataFolder_)));
    world_ = std::make_unique<World>(std::move(settings));
    const bool verbose = options.verbose;
    world_->log().setSink([verbose](const LogLine& line) {
        if (verbose || line.level == LogLevel::Error)
            std::cerr << "[" << logLevelName(line.level) << " frame " << line.frame << "] " << line.message << "\n";
    });
    configureGame(*world_);
}

Session::~Session() {
    world_.reset();
    if (removeDataFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

}  // namespace frost::app
