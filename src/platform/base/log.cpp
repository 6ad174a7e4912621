/*
 * Keeps frame-stamped lines in a bounded list; searches see only those not yet dropped.
 */
#include "platform/base/log.h"

#include <algorithm>

namespace frost {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string message) {
    // At 100000 lines the oldest 10000 go together, so shifting the rest happens once per 10000
    // writes, not on every one.
    if (lines_.size() == kMaxLines) {
        lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
        dropped_ += kMaxLines / 10;
    }
    lines_.push_back({level, std::move(message), frame_});
    // The reference holds only until the next write, which may move the lines.
    if (sink_) sink_(lines_.back());
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.message.find(text) != std::string::npos; });
}

std::size_t Log::count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace frost
