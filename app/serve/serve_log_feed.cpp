/*
 * Keeps a bounded window of numbered log lines and gives a reader, as JSON, those past its own
 * cursor. add and skip advance the same counter, so a cursor stays comparable when lines were
 * dropped or never taken.
 */
#include "serve/serve_log_feed.h"

#include <algorithm>

#include "platform/base/json.h"

namespace frost::app::serve {

void LogFeed::add(const LogLine& line) {
    LogLine kept = line;
    if (kept.message.size() > kTextBytes) {
        std::size_t cut = kTextBytes;  // not inside a character
        while (cut > 0 && (static_cast<unsigned char>(kept.message[cut]) & 0xC0) == 0x80) --cut;
        kept.message = kept.message.substr(0, cut) + "...";
    }
    kept_.push_back({++last_, std::move(kept)});
    if (kept_.size() > kKept) kept_.pop_front();
}

std::optional<std::string> LogFeed::since(std::uint64_t& seen) const {
    if (seen >= last_) return std::nullopt;
    const auto first = std::find_if(kept_.begin(), kept_.end(), [&](const Entry& e) { return e.number > seen; });
    // When only skipped lines came, nothing is kept past `seen`, and all of them count as missed.
    const std::uint64_t from = first == kept_.end() ? last_ + 1 : first->number;
    Json lines = Json::array();
    auto it = first;
    for (; it != kept_.end() && lines.size() < kPerEvent; ++it)
        lines.push_back(
            {{"level", logLevelName(it->line.level)}, {"frame", it->line.frame}, {"text", it->line.message}});
    // With `seen` at 10 and 15 the oldest line kept, 11 to 14 are gone: 15 - 10 - 1 = 4.
    const std::uint64_t skipped = from - seen - 1;
    // A full batch leaves the cursor on the last line sent, so the next call goes on from there.
    seen = it == kept_.end() ? last_ : std::prev(it)->number;
    return Json{{"lines", std::move(lines)}, {"skipped", skipped}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace frost::app::serve
