/*
 * Answers a URL from a table of overrides or else from files in a folder, without waiting itself:
 * a delay is returned for the caller to apply. Failures come back as ordinary responses, and an
 * empty optional means no answer will ever come.
 */
#include "platform/services/simulated_web.h"

#include <algorithm>
#include <cctype>

#include "platform/base/file_bytes.h"

namespace frost {
namespace {

// A path under the server, of plain names only: nothing climbs out of the folder.
bool plainPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find("//") != std::string::npos) return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/", start reaches 2, the size, and
    // the empty last part is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<SimulatedWeb::Answer> SimulatedWeb::answer(const std::string& url) const {
    // Overrides are looked up first by the exact URL, so they work for addresses outside the
    // server too.
    if (const auto it = overrides_.find(url); it != overrides_.end()) {
        if (it->second.stall) return std::nullopt;
        return Answer{{it->second.status, it->second.body, {}}, it->second.delaySeconds};
    }
    // The added slash stops a longer host name that merely begins with the server's from matching.
    if (server_.empty() || !url.starts_with(server_ + "/"))
        return Answer{{0, {}, "could not resolve the host (the simulated web serves " + server_ + " only)"}, 0};
    const std::string path = url.substr(server_.size() + 1);
    const std::filesystem::path file = folder_ / path;
    std::error_code ec;
    // The path is checked before the disk is asked, and the error_code overload turns a file
    // system error into a 404 instead of an exception.
    if (!plainPath(path) || !std::filesystem::is_regular_file(file, ec)) return Answer{{404, "Not Found", {}}, 0};
    std::string body;
    if (!readFileBytes(file, body)) return Answer{{500, {}, {}}, 0};
    return Answer{{200, std::move(body), {}}, 0};
}

}  // namespace frost
