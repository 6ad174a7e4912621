#pragma once
// The services at work in `frostline play`: once in the first level the
// player opens the pause menu (the big banner comes up, and the pause event
// is sent as a control bound to it would) and resumes a second later; after
// the story, the main menu runs until its promotion panel is up and the
// more-games icon has rotated through its pictures; then the summary gives
// the probes, the ads asked for and shown, the analytics events and what
// the menu showed. All of it is simulated unless the network is live, and
// the per-level lines are the same with it or without.

#include <iosfwd>
#include <set>
#include <string>

#include "platform/core/world.h"

namespace frost::app {

class FramePacer;

class ServicesReport {
public:
    explicit ServicesReport(World& world) : world_(world) {}

    // After each frame of the story.
    void watch();
    // In the main menu: frames until the panel and the icon have shown, or
    // the icon has nothing more to show (at most kMenuSeconds of real time;
    // with a live server, no longer than its answers take once they leave
    // the panel down).
    void visitMenu(FramePacer& pacer);
    void write(std::ostream& out) const;

    static constexpr double kPauseAtSeconds = 3;
    static constexpr double kMenuSeconds = 120;

private:
    bool press(const std::string& button);
    void noteMenu();

    World& world_;
    enum class Pause { Waiting, Paused, Done } pause_ = Pause::Waiting;
    std::uint32_t pauseLoad_ = 0;  // the first level's scene load
    double levelStartedAt_ = 0;
    double pausedAt_ = 0;
    bool panelShown_ = false;
    std::set<std::string> iconPictures_;
};

}  // namespace frost::app
