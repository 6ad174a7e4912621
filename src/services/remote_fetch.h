#pragma once
// What the promotion panel and the more-games icon share when they fetch
// from the web server: the count of pictures on their way, and the reading
// of a downloaded text file into lines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {
class World;
class WebRequest;
}  // namespace frost

// Counts a download as on its way for as long as it lives, so that a
// showing while a picture is coming waits for it instead of asking again.
class DownloadInFlight {
public:
    explicit DownloadInFlight(int& count) : count_(count) { ++count_; }
    ~DownloadInFlight() { --count_; }
    DownloadInFlight(const DownloadInFlight&) = delete;
    DownloadInFlight& operator=(const DownloadInFlight&) = delete;

private:
    int& count_;
};

// The lines of a finished text request; none for an empty answer (silently,
// as an empty file) or for one past the limits, which is warned about as
// "<what> URL is not read: why".
std::optional<std::vector<std::string>> remoteLinesOf(frost::World& world, const frost::WebRequest& request,
                                                      std::string_view what);
