#pragma once
// One run of a balance sweep: the story (or free play, or a scenario file)
// played once on one seed, in a fresh world over a store of its own in a
// temporary folder, and what the sweep keeps of it. A run is replayed
// exactly by `frostline play --seed N` with the same options.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

namespace frost::app {

struct SweepPlay {
    SessionOptions session;  // its seed is set for each run; its store is always a fresh one
    bool freePlay = false;
    int dieAtLevel = 0;     // as play --die-at
    std::optional<std::filesystem::path> scenario;  // a scenario file instead of the story
};

// One played level (a retried level has one entry per attempt).
struct SweepLevel {
    int level = 0;  // from 1
    bool completed = false;
    double gameSeconds = 0;
    long long coinsEarned = 0;
    long long coinsSpent = 0;
    int deaths = 0;
    float hungerLow = 100;  // the lowest seen while the level was played
    float thirstLow = 100;
};

struct SweepRun {
    std::uint64_t seed = 0;
    bool completed = false;  // the story (or free play, or the scenario) reached its end
    double gameSeconds = 0;
    int deaths = 0;
    float hungerLow = 100;
    float thirstLow = 100;
    std::vector<SweepLevel> levels;
    std::string error;  // why the run could not be played, if it could not
};

SweepRun playSeed(const SweepPlay& play, std::uint64_t seed);

// One run as one line of JSON, and back: the sweep's lines are what separate
// sweeps (on other machines) are merged from. Throws std::runtime_error
// naming what is wrong with a line.
std::string toJsonLine(const SweepRun& run);
// A longer line is refused (a story's run takes about 3 KiB), as is one
// nested deeper than the JSON reader allows or a figure out of its range.
inline constexpr std::size_t kMaxSweepLineBytes = 64 * 1024;
SweepRun fromJsonLine(std::string_view line);

// Reads a level line of the story autopilot ("level  3  kills 4 ... completed
// coins +500 -0 ..."); nothing for another line.
std::optional<SweepLevel> parseLevelLine(std::string_view line);

}  // namespace frost::app
