// The story played in one data folder and killed at random points, again and
// again: after every kill the store is whole, every level the program
// reported completed is stored, and the next run goes on from the stored
// level without an error. The kill points come from --seed, so a failure
// can be played again; --kills=1000 runs it longer.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <thread>

#include "child_process.h"
#include "test_support.h"
#include "store_check.h"

namespace frost::testing {
namespace {

constexpr int kLevels = 20;

// The level number of a play line ("level  7  kills 10 ..."); none for other lines.
std::optional<int> levelOf(const std::string& line) {
    int level = 0;
    if (std::sscanf(line.c_str(), "level %d", &level) == 1) return level;
    return std::nullopt;
}

TEST(KillLoopTest, KilledAtRandomPointsTheStoreKeepsEveryCompletedLevel) {
    const StoreCheckOptions& options = storeCheckOptions();
    TempFolder scratch;
    const auto data = scratch.path() / "data";
    std::mt19937_64 random(options.seed);
    int midRun = 0, atTheEnd = 0, completions = 0;
    int stored = 0;  // MaximumLevelCompleted, raised once by every completion
    for (int run = 1; run <= options.kills; ++run) {
        const int from = storedInt(data, "CurrentLevel").value_or(0);
        ChildProcess child({options.frostline, "play", "--data-dir", data.string(), "--seed", std::to_string(run)},
                           scratch.path() / "errors.txt");
        // The kill point: after some of the play lines, and a little more.
        const std::size_t linesFirst = random() % 4;
        const auto more = std::chrono::milliseconds(random() % 50);
        std::vector<std::string> lines;
        while (lines.size() < linesFirst) {
            auto line = child.readLine();
            if (!line) break;
            lines.push_back(*line);
        }
        std::this_thread::sleep_for(more);
        child.kill();
        const int status = child.wait();
        while (auto line = child.readLine()) lines.push_back(*line);
        (status == 128 + SIGKILL ? midRun : atTheEnd)++;
        SCOPED_TRACE("run " + std::to_string(run) + " (seed " + std::to_string(options.seed) + ")");
        if (status != 128 + SIGKILL) {
            EXPECT_EQ(status, 0) << "a run that ended by itself played the story through";
        }

        EXPECT_EQ(faultLines(child.errors()), "");
        EXPECT_EQ(integrityOf(data), "ok");
        // A completed level raises the maximum, but the last one: it stores
        // the story's end, a current level of 0.
        int completed = 0;
        bool storyEnded = false;
        std::optional<int> first;
        for (const std::string& line : lines)
            if (const auto level = levelOf(line)) {
                if (!first) first = *level;
                if (line.find(" completed ") == std::string::npos) continue;
                if (*level == kLevels)
                    storyEnded = true;
                else
                    ++completed;
            }
        if (first) {
            EXPECT_EQ(*first, from + 1) << "the run starts from the stored level";
        }
        const int now = storedInt(data, "MaximumLevelCompleted").value_or(0);
        EXPECT_GE(now, stored + completed) << "every level reported completed is stored";
        EXPECT_LE(now, stored + completed + 1) << "at most the level the kill cut short of its line is stored unreported";
        if (storyEnded) {
            EXPECT_EQ(storedInt(data, "CurrentLevel"), 0) << "the story's end is stored";
        }
        stored = now;
        completions += completed;
    }
    std::cout << options.kills << " runs: " << midRun << " killed mid-run, " << atTheEnd << " ended first; "
              << completions << " levels reported completed before the last, the store's count " << stored << "\n";
}

}  // namespace
}  // namespace frost::testing
