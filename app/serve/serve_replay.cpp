/*
 * Plays a scenario file one game frame per call. frame() uses up a frame of the line under way, or
 * runs lines until one of them takes a frame. runLine only notes the length of a `frames` or
 * `wait` line in framesLeft_, and stop() is the one way to the ended state.
 */
#include "serve/serve_replay.h"

#include <stdexcept>

#include "scenario/scenario_tokens.h"
#include "scenario/state_hash.h"
#include "serve/serve_lines.h"

namespace frost::app::serve {
namespace {

bool isLoad(std::string_view line) {
    try {
        const scenario::Tokens tokens = scenario::tokenize(line);
        return !tokens.empty() && scenario::isWord(tokens[0], "load");
    } catch (const ScenarioFailure&) {
        return false;
    }
}

}  // namespace

Replay::Replay(const std::filesystem::path& file, const World& world) : file_(file.string()) {
    if (const auto why = readScenarioLines(file_, lines_)) throw std::runtime_error(file_ + ": " + *why);
    // A `load` counts as one frame and other lines as none. The sum only feeds status(); it does
    // not steer the replay.
    for (const std::string& line : lines_) frames_ += framesOfLine(world, line).value_or(isLoad(line) ? 1 : 0);
}

void Replay::frame(Scenario& scenario, World& world) {
    while (!ended_) {
        if (framesLeft_ > 0) {
            --framesLeft_;
            // As the language's own `frames 1`, so that the frames are the ones `run` runs.
            const auto outcome = scenario.runLine("frames 1");
            // next_ has already moved past the line under way, so it is that line's number counted
            // from 1.
            if (outcome.failure) stop(file_ + ":" + std::to_string(next_) + ": " + *outcome.failure);
            if (world.application().quitRequested()) stop({});
            return;
        }
        if (next_ >= lines_.size()) return stop({});
        if (runLine(scenario, world)) return;
    }
}

bool Replay::runLine(Scenario& scenario, World& world) {
    const std::string& line = lines_[next_++];
    const std::string where = file_ + ":" + std::to_string(next_) + ": ";
    if (const auto frames = framesOfLine(world, line)) {
        // `frames 3` runs nothing here: frame() takes the first in this same call and the others
        // in the next two. `frames 0` lets the next line follow at once.
        framesLeft_ = *frames;
        return false;
    }
    const std::int64_t before = world.time().frameCount();
    const Scenario::LineOutcome outcome = scenario.runLine(line);
    if (outcome.failure) {
        stop(where + *outcome.failure);
    } else if (const auto diverged = scenario::stateDivergence(world, line)) {
        stop(where + *diverged);
    } else if (world.application().quitRequested()) {
        stop({});
    }
    // A line that ran a frame itself uses up this call, so that no second frame follows in it.
    return world.time().frameCount() != before;
}

void Replay::stop(std::string why) {
    ended_ = true;
    framesLeft_ = 0;
    // An empty reason keeps an earlier failure, so a frame that both fails and quits still tells
    // why.
    if (!why.empty()) failure_ = std::move(why);
}

Json Replay::status() const {
    // With frames left, next_ is the number of the line under way; otherwise the next line is
    // next_ + 1, held at the last line once the file is through.
    Json s{{"file", std::filesystem::path(file_).filename().string()},
           {"line", framesLeft_ > 0 ? next_ : std::min(next_ + 1, lines_.size())},
           {"lines", lines_.size()},
           {"frames", frames_},
           {"ended", ended_}};
    if (failure_) s["failure"] = *failure_;
    return s;
}

}  // namespace frost::app::serve
