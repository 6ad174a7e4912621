#pragma once
// `frostline run`: scenario files, and the *.scn files under folders, each
// run in a fresh world.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "scenario/scenario.h"
#include "session/session.h"

namespace frost::app {

struct RunOptions {
    // One session per file: a fresh store each, unless a data folder is
    // named, which the files then share in their order.
    SessionOptions session;
    // Files, and folders searched recursively for *.scn (in sorted order).
    std::vector<std::string> inputs;
    std::optional<std::filesystem::path> junit;  // where to write the results as JUnit XML
    // One JSON object per file and one for the summary instead of the lines;
    // what a file prints goes into its object ("output").
    bool json = false;
    // Lines that note the world's state after them (`# state HASH`) fail
    // when it differs (Scenario::traceState).
    bool traceState = false;
};

struct ScenarioRun {
    std::string path;
    FileResult result;
    double seconds = 0;
};

inline constexpr int kAllPassed = 0;
inline constexpr int kSomeFailed = 1;
// A file missing, unreadable or without a command, a folder without a
// scenario, or a report that could not be written: never a pass.
inline constexpr int kUnusable = 2;

// One line per file to `out` ("PASS FILE (0.05 s)", "FAIL FILE (...)",
// "ERROR FILE"; everything before the time in parentheses is the same from
// run to run), then a summary; failures and why a file cannot be run go to
// `err`. Returns kAllPassed, kSomeFailed or kUnusable (which wins).
int runScenarios(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace frost::app
