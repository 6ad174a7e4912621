#pragma once
// What the game asks of the running application: its frame-rate wish, its
// package identifier, the opening of store and web pages, and quitting.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

class Log;

class Application {
public:
    explicit Application(Log& log) : log_(log) {}

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The running application's package identifier (its store identifier).
    const std::string& packageIdentifier() const { return packageIdentifier_; }
    void setPackageIdentifier(std::string identifier) { packageIdentifier_ = std::move(identifier); }

    // Headless, an opened page is recorded and logged. Only addresses that
    // pass openableUrl are opened; others are refused with an error.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Asks the application to end. The frame that asked runs to its end;
    // the program that drives the world stops after it.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Links may come from files on a web server: only store ("market:") and
    // secure web ("https:") addresses of at most kMaxUrlLength bytes, with no
    // spaces or control characters, are opened. Empty when `url` passes;
    // otherwise why not.
    static std::string whyNotOpenable(std::string_view url);
    static constexpr std::size_t kMaxUrlLength = 2048;

private:
    Log& log_;
    int targetFrameRate_ = -1;
    std::string packageIdentifier_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace frost
