#pragma once
// Plays the story headless, as a player would: starts the game at the main
// menu, chooses the stored level's card (the loading screen takes it to
// "GamePlay") and, in each level, rides the horse in auto camera mode to its
// final point (moving a sensitivity slider in the settings once), shoots the
// enemies its groups send (some in the head) and picks up what they drop,
// collects its counted items and walks onto its bomb spots, looks into the
// boxes, passes the slow-motion zones and shoots the bottles on the way,
// eats and drinks when hunger or thirst run low, buys ammunition and food in
// the shop when it can pay, and sits through cut scenes, until the game end
// returns to "MainMenu", where every card is playable and no second grant
// of the starting coins happens; the dialogue spots, canvases, trains and
// rail timers are played by their own helpers (LevelMechanics). One line per
// level (number from 1, condition, kills or, on pickup levels, items
// collected, game time, result, coins earned and spent, hunger and thirst,
// what the player arrived with, and what the helpers saw), then a summary
// with the coin balance.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "kits/inventory_manager.h"

#include "autopilot/autopilot_goal.h"
#include "session/frame_pacer.h"
#include "autopilot/hud_actions.h"
#include "autopilot/level_mechanics.h"
#include "autopilot/menu_actions.h"
#include "autopilot/play_report.h"
#include "autopilot/player_actions.h"
#include "platform/base/random.h"
#include "session/patience.h"
#include "platform/core/world.h"

class LevelController;

namespace frost::app {

struct AutopilotOptions {
    bool realtime = false;
    std::uint64_t seed = 1;
    // Level number (from 1) at which the player falls out of the world once; 0: never.
    int dieAtLevel = 0;
    // Runs the main menu's reset before playing.
    bool reset = false;
    // Called after every frame (the services' report watches the story).
    std::function<void()> eachFrame;
    ReportOptions report;  // text or JSON, quiet, a progress line
};

class StoryAutopilot {
public:
    StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options);
    // 0 when the main menu is reached after the last level; kInterruptedExit
    // when stopped by Ctrl-C or SIGTERM (after the summary so far); 1 when
    // it gave up at a level (patience.h), saying where and why.
    int run();

private:
    using Step = app::Step;
    using Goal = app::Goal;

    struct LevelRun {
        int index = -1;
        std::string condition;
        double startedAt = 0;
        int killsAtStart = 0;
        std::string arrivedWith;
        std::string storedItems;  // the store's inventory records at the same moment
        bool cutScene = false;
        bool countsPickups = false;
        int pickupsAtStart = 0;
        int pickupsLeft = 0;
        std::string failure;
        std::deque<Goal> goals;
        double nextActionAt = 0;
        int coinsAtStart = 0;
        int coinsSpent = 0;
        float hunger = 0;  // as last seen in the level
        float thirst = 0;
        std::string ride;  // the camera mode the player rode in, if the level was ridden
    };

    // The menu, then level after level; 1 when it cannot go on. Throws
    // Interrupted after the frame in which Ctrl-C or SIGTERM came.
    int playThrough();
    // The summary; the exit code.
    int summarize(bool stopped, const GaveUp* gaveUp);
    void sceneChanged();
    void showProgress();
    void beginLevel();
    void planLevel(LevelController& level);
    void endLevel(const char* result);
    void act();
    std::string describePlayer() const;
    std::string describeStoredItems() const;
    std::string describeItems(const std::vector<kits::InventoryItem>& items) const;
    std::optional<Step> upkeep();
    double draw(float min, float max) { return random_.range(min, max); }

    // Goals.
    Goal visit(GameObject& target, double gapSeconds);
    Goal lingerIn(GameObject& zone, double seconds);
    Goal shoot(GameObject& bottle);
    Goal moveCompanion(GameObject& companion, GameObject& target);
    Goal fight();
    Goal fallOutOfTheWorld();
    Goal rideWithTheCameraToggled();
    Goal moveSensitivitySlider();

    World& world_;
    PlayReport report_;
    std::ostream& out_;  // the report's notes: lines besides the levels' and the summary
    std::ostream& err_;
    AutopilotOptions options_;
    FramePacer pacer_;
    PlayerActions actions_;
    HudActions hud_;
    MenuActions menu_;
    // The dialogue, trains and rail timers, each played by its own helper.
    std::vector<std::unique_ptr<LevelMechanics>> mechanics_;
    Random random_;
    LevelRun level_;
    std::uint32_t seenLoads_ = 0;
    int completed_ = 0;
    int failed_ = 0;
    bool fell_ = false;
    bool sensitivityMoved_ = false;
    int coinsBeforeFrame_ = 0;
    bool lastLevelDone_ = false;
    bool finished_ = false;
};

}  // namespace frost::app
