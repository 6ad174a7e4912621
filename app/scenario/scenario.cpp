/*
 * Executes scenario lines against a world, singly or from a file. runFile reads the whole file
 * first, then gives each line to runLine, which holds the log echo, calls execute and turns
 * exceptions into text. execute tokenizes the line and hands it to the handler found for its first
 * word. Handlers share the one state object made in the constructor, so it carries over between
 * lines and also between files run by the same Scenario.
 */
#include "scenario/scenario.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>

#include "platform/base/suggest.h"
#include "scenario/scenario_values.h"
#include "scenario/state_hash.h"
#include "session/session.h"

namespace frost::app {
namespace {

bool isCommand(const std::string& line) {
    const auto first =
        std::find_if(line.begin(), line.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return first != line.end() && *first != '#';
}

}  // namespace

// Lines are appended and the command check looks at the whole vector, so callers should pass an
// empty one.
std::optional<std::string> readScenarioLines(const std::string& path, std::vector<std::string>& lines) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) return "not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    // getline also sets the fail bit at an ordinary end of file; only the bad bit tells a real
    // read error.
    if (in.bad()) return "cannot be read";
    if (std::none_of(lines.begin(), lines.end(), isCommand)) return "holds no command, only blank lines and comments";
    return std::nullopt;
}

namespace {

void writeLines(std::ostream& out, const std::vector<std::string>& lines, std::string_view indent) {
    for (const std::string& l : lines) out << indent << l << "\n";
}

}  // namespace

Scenario::Scenario(World& world, std::ostream& out, LogEcho* echo)
    : world_(world), out_(out), echo_(echo), state_(std::make_unique<scenario::State>()) {}

// Defined here because the header only forward-declares State, and unique_ptr needs the complete
// type to delete it.
Scenario::~Scenario() = default;

void Scenario::execute(std::string_view line) {
    const scenario::Tokens tokens = scenario::tokenize(line);
    if (tokens.empty()) return;
    // A quoted first word is not a command, even when its text matches one.
    const scenario::Handler run = tokens[0].quoted ? nullptr : scenario::command(tokens[0].text);
    if (run == nullptr)
        throw ScenarioFailure("unknown command " + tokens[0].text + " (" + scenario::kCommands + ")" +
                              didYouMean(tokens[0].text, scenario::commandNames()));
    run({world_, out_, tokens, *state_});
}

Scenario::LineOutcome Scenario::runLine(std::string_view line) {
    LineOutcome outcome;
    // The handlers below absorb anything derived from std::exception, so the matching release is
    // reached after a failed line too.
    if (echo_) echo_->hold();
    try {
        execute(line);
    } catch (const ScenarioFailure& e) {
        outcome.failure = e.what();
    } catch (const std::bad_alloc&) {
        outcome.failure = "error: out of memory while the line ran";  // content read on the way names its file
    } catch (const std::exception& e) {
        // A fault of the game itself ends the scenario like a failure, so that a runner goes on.
        outcome.failure = std::string("error: ") + e.what();
    }
    if (echo_) outcome.logged = echo_->release();
    return outcome;
}

FileResult Scenario::runFile(const std::string& path, std::ostream& err) {
    FileResult result;
    std::vector<std::string> lines;
    if (const auto why = readScenarioLines(path, lines)) {
        result.outcome = FileResult::Outcome::Unusable;
        result.message = path + ": " + *why;
        err << result.message << "\n";
        return result;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineOutcome line = runLine(lines[i]);
        // Compared only after a line that succeeded, so a divergence does not hide the line's own
        // failure. The raw line is passed because the expected hash stands in its comment.
        if (!line.failure && traceState_) line.failure = scenario::stateDivergence(world_, lines[i]);
        if (!line.failure) {
            if (echo_) writeLines(echo_->stream(), line.logged, "");
            // Quitting is not a failure: the result keeps its default outcome, Passed, and the
            // remaining lines are skipped.
            if (world_.application().quitRequested()) {
                out_ << path << ":" << i + 1 << ": the application quit; the lines after it are not run\n";
                return result;
            }
            continue;
        }
        result.outcome = FileResult::Outcome::Failed;
        result.message = path + ":" + std::to_string(i + 1) + ": " + *line.failure;
        result.logged = std::move(line.logged);
        err << result.message << "\n";
        writeLines(err, result.logged, "  ");
        return result;
    }
    return result;
}

}  // namespace frost::app
