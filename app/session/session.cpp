#include "session/session.h"

#include "game/game_types.h"
#include "platform/data/content_library.h"
#include "platform/services/analytics.h"
#include "platform/store/storage.h"

namespace frost::app {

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
    if (notHeld_ > 0) lines.push_back("(and " + std::to_string(notHeld_) + " more lines)");
    held_.clear();
    notHeld_ = 0;
    holding_ = false;
    return lines;
}

Session::Session(const SessionOptions& options, std::ostream& echo) : echo_(echo, options.verbose) {
    // Without a data folder the store lives in memory and the analytics
    // events only in the world: nothing would read their files after the
    // program, and making and removing a folder for them cost a launch
    // more than its store.
    const bool throwaway = !options.dataDir;
    const std::filesystem::path folder =
        throwaway ? std::filesystem::path()
                  : (options.dataDir->empty() ? defaultDataFolder() : std::filesystem::path(*options.dataDir));
    WorldSettings settings;
    settings.services.add(std::make_unique<ContentLibrary>(options.contentRoot, options.parsedContent));
    settings.seed = options.seed;
    settings.services.add(std::make_unique<Storage>(
        openSqliteStorage(folder, kStoreLockWait, throwaway ? StoreLife::Throwaway : StoreLife::Kept)));
    settings.services.add(std::make_unique<Network>(options.network));
    settings.services.add(
        std::make_unique<Analytics>(throwaway ? std::filesystem::path() : folder / "analytics.jsonl"));
    world_ = std::make_unique<World>(std::move(settings));
    world_->log().setSink([this](const LogLine& line) { echo_.write(line); });
    configureGame(*world_);
}

}  // namespace frost::app
