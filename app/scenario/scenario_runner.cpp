/*
 * Runs scenario files one after another and reports on them. collect expands the inputs into
 * files, runOne gives each its own session and turns what goes wrong into a result, and
 * runScenarios prints a line per file and a summary, as text or as JSON. An input that cannot be
 * run stays in the list as an unusable entry, so it is reported and counted instead of skipped.
 * The return value sums up the whole run.
 */
#include "scenario/scenario_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "scenario/junit_report.h"

namespace frost::app {
namespace {

namespace fs = std::filesystem;

// A file to run, or an input that names none (with the reason).
struct Input {
    std::string path;
    std::optional<std::string> unusable;
};

std::vector<Input> collect(const std::vector<std::string>& inputs) {
    std::vector<Input> out;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // The error_code overloads do not throw: a path whose state cannot be read counts as no
        // folder and is then reported as missing.
        if (!fs::is_directory(input, ec)) {
            out.push_back(
                {input, fs::exists(input, ec) ? std::nullopt : std::optional<std::string>("no such file or folder")});
            continue;
        }
        std::vector<std::string> found;
        try {
            for (const auto& entry : fs::recursive_directory_iterator(input))
                if (entry.path().extension() == ".scn" && entry.is_regular_file())
                    found.push_back(entry.path().string());
        } catch (const fs::filesystem_error& e) {
            // An error part of the way drops the files found so far and leaves one unusable entry
            // for the folder, so a partial search does not pass for a full one.
            out.push_back({input, std::string("cannot be searched: ") + e.code().message()});
            continue;
        }
        if (found.empty()) out.push_back({input, "no scenario file (*.scn) under it"});
        // Directory iteration has no fixed order; sorting makes the runs and the report
        // repeatable. Only files within one folder are sorted, while the inputs keep the order
        // given.
        std::sort(found.begin(), found.end());
        for (std::string& f : found) out.push_back({std::move(f), std::nullopt});
    }
    return out;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, " (%.2f s)", s);
    return text;
}

ScenarioRun runOne(const Input& input, const RunOptions& options, std::ostream& out, std::ostream& err) {
    ScenarioRun run{input.path, {}, 0};
    if (input.unusable) {
        run.result = {FileResult::Outcome::Unusable, input.path + ": " + *input.unusable, {}};
        err << run.result.message << "\n";
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        // Made anew for each file, so no world carries over to the next. The session comes first
        // because the scenario uses its world and echo, and so it is also destroyed last.
        Session session(options.session, err);
        Scenario scenario(session.world(), out, &session.echo());
        if (options.traceState) scenario.traceState();
        run.result = scenario.runFile(input.path, err);
    } catch (const std::exception& e) {
        // The world itself could not be made (a bad content folder, no store).
        run.result = {FileResult::Outcome::Unusable, input.path + ": " + e.what(), {}};
        err << run.result.message << "\n";
    }
    // Covers setting up and closing the session as well as the run, and is taken after a failure
    // too.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

const char* jsonResult(FileResult::Outcome outcome) {
    switch (outcome) {
        case FileResult::Outcome::Passed: return "pass";
        case FileResult::Outcome::Failed: return "fail";
        case FileResult::Outcome::Unusable: return "error";
    }
    return "error";
}

}  // namespace

int runScenarios(const RunOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<ScenarioRun> runs;
    std::size_t failed = 0, unusable = 0;
    double total = 0;
    for (const Input& input : collect(options.inputs)) {
        // With --json, what a file prints (returned values, dumps) goes into its object.
        std::ostringstream printed;
        ScenarioRun run = runOne(input, options, options.json ? printed : out, err);
        // The words are padded to five characters so that the paths line up.
        const char* word = "PASS ";
        switch (run.result.outcome) {
            case FileResult::Outcome::Passed: break;
            case FileResult::Outcome::Failed:
                ++failed;
                word = "FAIL ";
                break;
            case FileResult::Outcome::Unusable:
                ++unusable;
                word = "ERROR";
                break;
        }
        if (options.json) {
            Json object{{"file", run.path}, {"result", jsonResult(run.result.outcome)}};
            if (run.result.outcome != FileResult::Outcome::Unusable) object["seconds"] = run.seconds;
            if (!run.result.message.empty()) object["message"] = run.result.message;
            if (!run.result.logged.empty()) object["log"] = run.result.logged;
            if (!printed.str().empty()) object["output"] = printed.str();
            // One object to a line, so the output can be read line by line; ill-formed UTF-8 is
            // replaced, as dump would otherwise throw.
            out << object.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
        } else {
            out << word << " " << run.path
                << (run.result.outcome == FileResult::Outcome::Unusable ? "" : seconds(run.seconds)) << "\n";
        }
        total += run.seconds;
        runs.push_back(std::move(run));
    }
    const std::size_t passed = runs.size() - failed - unusable;
    if (options.json)
        out << Json{{"scenarios", runs.size()},
                    {"passed", passed},
                    {"failed", failed},
                    {"couldNotRun", unusable},
                    {"seconds", total}}
                   .dump()
            << "\n";
    else
        out << runs.size() << (runs.size() == 1 ? " scenario: " : " scenarios: ") << passed << " passed, " << failed
            << " failed, " << unusable << " could not be run" << seconds(total) << "\n";
    // Unusable outranks failed: with one of each the code is kUnusable.
    int code = unusable > 0 ? kUnusable : failed > 0 ? kSomeFailed : kAllPassed;
    if (options.junit) {
        try {
            saveJUnit(*options.junit, runs);
        } catch (const std::exception& e) {
            err << "frostline: " << e.what() << "\n";
            // A report that cannot be saved overrides even a run in which every scenario passed;
            // the results are already printed by now.
            code = kUnusable;
        }
    }
    return code;
}

}  // namespace frost::app
