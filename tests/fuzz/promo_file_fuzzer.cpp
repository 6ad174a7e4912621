// Fuzz target of the promotion file's reader: whatever the web server
// sends, the lines stay within their limits, the advertised game is a line
// of the file, and its link goes through the URL rules without a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/application.h"
#include "services/remote_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto lines = readRemoteLines(text, why);
    if (!lines) {
        if (size <= kMaxRemoteFileBytes && why.empty()) std::abort();
        return 0;
    }
    // At most the limit's lines, and the empty piece after the last one's line feed.
    if (lines->size() > kMaxRemoteFileLines + 1 || (lines->size() > kMaxRemoteFileLines && !lines->back().empty()))
        std::abort();
    CrossPromoCredentials record;
    fillCredentials(record, *lines, size % 2 == 1);
    if (const auto game = choosePromotedGame(*lines, "com.frostline.frontier")) {
        if (game->line >= lines->size() || (*lines)[game->line] != game->storeLink) std::abort();
        (void)frost::Application::whyNotOpenable(game->storeLink);
    }
    return 0;
}
