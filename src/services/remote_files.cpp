/*
 * Splits downloaded text into lines and reads the promotion data out of them by fixed position.
 * The size is checked before any line is copied, and the choice of game and the record both work
 * on lines already split. No state is kept between calls.
 */
#include "services/remote_files.h"

std::optional<std::vector<std::string>> readRemoteLines(std::string_view text, std::string& whyNot) {
    if (text.size() > kMaxRemoteFileBytes) {
        whyNot = "it is " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxRemoteFileBytes) +
                 " are read";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // The empty piece after a last line's line feed is no line of its own.
        const bool pastTheLastLine = start == text.size();
        // Tested before a line is added: 64 lines closed by a line feed pass, leaving an empty
        // 65th entry, while any further piece fails.
        if (lines.size() == kMaxRemoteFileLines && !pastTheLastLine) {
            whyNot = "it holds more than " + std::to_string(kMaxRemoteFileLines) + " lines";
            return std::nullopt;
        }
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::optional<PromotedGame> choosePromotedGame(const std::vector<std::string>& lines, const std::string& runningGame) {
    if (lines.empty()) return std::nullopt;
    PromotedGame game;
    if (lines[0] == runningGame) {
        game.firstGame = false;
        game.line = 2;
    }
    if (lines.size() <= game.line) return std::nullopt;
    game.storeLink = lines[game.line];
    return game;
}

void fillCredentials(CrossPromoCredentials& record, const std::vector<std::string>& lines, bool portrait) {
    // A missing line reads as empty, so a short file clears its columns instead of leaving older
    // values; the other orientation's columns are untouched.
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    if (portrait) {
        record.FirstGameBundleIDForPortrait = line(0);
        record.Gameurl3 = line(1);
        record.Gameurl4 = line(2);
    } else {
        record.FirstGameBundleID = line(0);
        record.Gameurl1 = line(1);
        record.Gameurl2 = line(2);
    }
}
