/*
 * Filters and records the pages the game opens, and latches its request to quit.
 */
#include "platform/core/application.h"

#include "platform/core/log.h"

namespace frost {

bool Application::openUrl(const std::string& url) {
    // The prefix match is case-sensitive, so "HTTPS:" is refused.
    const bool allowed = url.starts_with("market:") || url.starts_with("https:");
    if (!allowed) {
        log_.error("refused to open \"" + url + "\": only market: and https: addresses are opened");
        return false;
    }
    opened_.push_back(url);
    log_.info("opened " + url);
    return true;
}

void Application::quit() {
    // Repeated requests are logged once.
    if (!quitRequested_) log_.info("the application quits");
    quitRequested_ = true;
}

}  // namespace frost
