// What a whole story asks of the disk: a kept store waits for it at each
// completed level and purchase, and about as little else as a fresh store
// needs to be made and closed; a throwaway store never does. Counts of the
// flushes SQLite asks for, not times.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <unistd.h>

#include "platform/store/storage.h"
#include "session/session.h"
#include "autopilot/story_autopilot.h"

namespace frost::app {
namespace {

constexpr int kLevels = 20;

// `played` is told of the session at the story's end, before it closes.
std::uint64_t flushesOfAStory(
    const std::optional<std::string>& dataDir, const std::function<void()>& played = [] {}) {
    SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    options.dataDir = dataDir;
    Session session(options);
    std::ostream discard(nullptr);
    EXPECT_EQ(StoryAutopilot(session.world(), discard, discard, {}).run(), 0) << "the story reaches its end";
    played();
    return Storage::of(session.world()).flushes();
}

// A throwaway story writes no file at all, not even in the temporary folder.
TEST(StoryFlushesTest, AKeptStoreFlushesAtMostTwiceALevelAndAThrowawayOneNeverTouchesTheDisk) {
    const auto folder = std::filesystem::temp_directory_path() / ("frostline-flushes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::uint64_t kept = flushesOfAStory(folder.string());
    std::filesystem::remove_all(folder);
    EXPECT_GE(kept, static_cast<std::uint64_t>(kLevels)) << "every completed level reaches the disk";
    EXPECT_LE(kept, static_cast<std::uint64_t>(2 * kLevels));

    std::filesystem::create_directories(folder);
    ::setenv("TMPDIR", folder.c_str(), 1);
    EXPECT_EQ(
        flushesOfAStory(std::nullopt,
                        [&] { EXPECT_TRUE(std::filesystem::is_empty(folder)) << "files were made in " << folder; }),
        0u);
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace frost::app
