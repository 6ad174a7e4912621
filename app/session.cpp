/*
 * Builds the world a command runs in: it picks a data folder, hands the services over it to the
 * world, then lets the game configure that world. Log lines reach the echo through the world's
 * sink, where they are printed at once, held until release(), or past the cap just counted. On
 * close the world goes before its folder.
 */
#include "session.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "game_types.h"
#include "process_memory.h"
#include "platform/data/content_library.h"
#include "platform/services/analytics.h"
#include "platform/store/storage.h"

namespace frost::app {
namespace {

std::filesystem::path makeFreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frostline-XXXXXX").string();
    // mkdtemp writes the created folder's name over the X's in this buffer, so the string returned
    // below is the real path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder in " +
                                                                       std::filesystem::temp_directory_path().string());
    return pattern;
}

}  // namespace

void LogEcho::write(const LogLine& line) {
    if (!verbose_ && line.level != LogLevel::Error) return;
    std::string text =
        "[" + std::string(logLevelName(line.level)) + " frame " + std::to_string(line.frame) + "] " + line.message;
    if (!holding_) {
        out_ << text << "\n";
    } else if (held_.size() < Log::kMaxLines) {
        held_.push_back(std::move(text));
    } else {
        ++notHeld_;
    }
}

std::vector<std::string> LogEcho::release() {
    std::vector<std::string> lines = std::move(held_);
    // With 3 lines past the cap the list ends in "(and 3 more lines)".
    if (notHeld_ > 0) lines.push_back("(and " + std::to_string(notHeld_) + " more lines)");
    held_.clear();
    notHeld_ = 0;
    holding_ = false;
    return lines;
}

Session::Session(const SessionOptions& options, std::ostream& echo) : echo_(echo, options.verbose) {
    keepFreedMemory();
    if (!options.dataDir) {
        dataFolder_ = makeFreshFolder();
        removeDataFolder_ = true;
    } else {
        dataFolder_ = options.dataDir->empty() ? defaultDataFolder() : std::filesystem::path(*options.dataDir);
    }
    // A constructor that throws gets no destructor call, so the catch has to clean up itself.
    try {
        WorldSettings settings;
        settings.services.add(std::make_unique<ContentLibrary>(options.contentRoot, options.parsedContent));
        settings.seed = options.seed;
        settings.services.add(std::make_unique<Storage>(
            openSqliteStorage(dataFolder_, kStoreLockWait, removeDataFolder_ ? StoreLife::Throwaway : StoreLife::Kept)));
        settings.services.add(std::make_unique<Network>(options.network));
        settings.services.add(std::make_unique<Analytics>(dataFolder_ / "analytics.jsonl"));
        world_ = std::make_unique<World>(std::move(settings));
        // Set before configureGame(), so that lines logged while the game is configured are echoed
        // too.
        world_->log().setSink([this](const LogLine& line) { echo_.write(line); });
        configureGame(*world_);
    } catch (...) {
        close();  // a runner goes on to its next file: leave no temporary folder behind
        throw;
    }
}

Session::~Session() { close(); }

void Session::close() {
    world_.reset();
    if (removeDataFolder_) {
        // The error code keeps a failed removal from throwing out of the destructor or replacing
        // the exception being rethrown.
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

}  // namespace frost::app
