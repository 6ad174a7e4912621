/*
 * Screens an address before recording it as opened, and notes a request to quit; a refused address
 * leaves only an error line in the log.
 */
#include "platform/base/application.h"

#include <algorithm>

#include "platform/base/log.h"

namespace frost {
namespace {

// A short, printable form of a refused address for the log.
std::string shown(std::string_view url) {
    std::string out;
    for (const char ch : url.substr(0, 120)) {
        // Where char is signed, bytes from 0x80 up would be negative, and without the cast UTF-8
        // text would show as question marks.
        const auto c = static_cast<unsigned char>(ch);
        out += c < 0x20 || c == 0x7f ? '?' : ch;
    }
    return url.size() > 120 ? out + "..." : out;
}

}  // namespace

std::string Application::whyNotOpenable(std::string_view url) {
    if (url.empty()) return "it is empty";
    if (url.size() > kMaxUrlLength) return "it is longer than " + std::to_string(kMaxUrlLength) + " bytes";
    // The match is case-sensitive, so "HTTPS:" is refused.
    if (!url.starts_with("market:") && !url.starts_with("https:"))
        return "only market: and https: addresses are opened";
    const bool plain = std::all_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c > 0x20 && c != 0x7f;
    });
    if (!plain) return "it holds a space or a control character";
    return {};
}

bool Application::openUrl(const std::string& url) {
    if (const std::string why = whyNotOpenable(url); !why.empty()) {
        log_.error("refused to open \"" + shown(url) + "\": " + why);
        return false;
    }
    opened_.push_back(url);
    log_.info("opened " + url);
    return true;
}

void Application::quit() {
    // Logged on the first request only; later ones change nothing.
    if (!quitRequested_) log_.info("the application quits");
    quitRequested_ = true;
}

}  // namespace frost
