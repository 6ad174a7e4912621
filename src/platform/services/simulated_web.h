#pragma once
// The web as the game sees it headless: addresses under the game's web
// server are answered from a folder (content/web), after a latency; a
// scenario or a test may give any address its own answer (a status, a body,
// a delay, or none at all).

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/services/web_request.h"

namespace frost {

struct WebOverride {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    bool stall = false;  // never answers
};

class SimulatedWeb {
public:
    void setServer(std::string base) { server_ = std::move(base); }
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::string& server() const { return server_; }

    void override(const std::string& url, WebOverride answer) { overrides_[url] = std::move(answer); }
    void clearOverride(const std::string& url) { overrides_.erase(url); }

    // What `url` answers and after how many extra seconds; none: it never does.
    struct Answer {
        WebResponse response;
        double delaySeconds = 0;
    };
    std::optional<Answer> answer(const std::string& url) const;

private:
    std::string server_;
    std::filesystem::path folder_;
    std::map<std::string, WebOverride> overrides_;
};

}  // namespace frost
