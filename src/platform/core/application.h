#pragma once
// What the game asks of the running application: its frame-rate wish, the
// opening of store and web pages, and quitting.

#include <string>
#include <vector>

namespace frost {

class Log;

class Application {
public:
    explicit Application(Log& log) : log_(log) {}

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Headless, an opened page is recorded and logged. Only store ("market:")
    // and secure web ("https:") addresses are opened; others are refused.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Asks the application to end. The frame that asked runs to its end;
    // the program that drives the world stops after it.
    void quit();
    bool quitRequested() const { return quitRequested_; }

private:
    Log& log_;
    int targetFrameRate_ = -1;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace frost
