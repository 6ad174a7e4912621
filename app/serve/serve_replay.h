#pragma once
// A recording, or any scenario file, played back behind the page as a video
// is: its lines run as their frames come, each frame of a `frames N` or
// `wait` line at one of the game's paced frames (so the testers' speed,
// pause and step play it), the other lines between them. Every line is
// carried out by the scenario language, and a line whose comment notes the
// world's state is checked against it, as `run --trace-state` checks it: a
// line that fails, a state that went another way, or the game's quit ends
// the replay there, and the page is told where and why.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/core/world.h"
#include "scenario/scenario.h"

namespace frost::app::serve {

class Replay {
public:
    // Throws std::runtime_error naming the file when it cannot be played
    // (missing, unreadable, without a command).
    Replay(const std::filesystem::path& file, const World& world);

    // One frame of the game: the lines up to the next frame, then the
    // frame. Nothing once the replay has ended.
    void frame(Scenario& scenario, World& world);
    bool ended() const { return ended_; }

    // {"file", "line" (the next to run, from 1), "lines", "frames" (what
    // the file runs in all), "ended", "failure" ("FILE:LINE: why")}.
    Json status() const;

private:
    // Runs the line at next_; true when it ran a frame of the game.
    bool runLine(Scenario& scenario, World& world);
    void stop(std::string why);

    std::string file_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::int64_t framesLeft_ = 0;  // of the `frames` or `wait` line under way
    std::int64_t frames_ = 0;
    bool ended_ = false;
    std::optional<std::string> failure_;
};

}  // namespace frost::app::serve
