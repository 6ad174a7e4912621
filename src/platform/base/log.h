#pragma once
// The game's log: information, warning and error lines. Every line is kept
// (up to a cap) so that tests and scenarios can read what was said; a sink
// can echo lines as they come.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string message;
    std::int64_t frame;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string message) { write(LogLevel::Info, std::move(message)); }
    void warning(std::string message) { write(LogLevel::Warning, std::move(message)); }
    void error(std::string message) { write(LogLevel::Error, std::move(message)); }
    void write(LogLevel level, std::string message);

    const std::vector<LogLine>& lines() const { return lines_; }
    // The oldest lines dropped so far: line i of lines() is the
    // (dropped() + i)th written, a place that stays put as lines go.
    std::size_t dropped() const { return dropped_; }
    // True when a kept line contains `text`.
    bool contains(std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void setFrame(std::int64_t frame) { frame_ = frame; }

    // Oldest lines are dropped past this many, so a long run stays bounded.
    static constexpr std::size_t kMaxLines = 100000;

private:
    std::vector<LogLine> lines_;
    Sink sink_;
    std::int64_t frame_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace frost
