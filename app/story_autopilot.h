#pragma once
// Plays the story headless, as a player would: starts "GamePlay" at the
// stored level and, in each level, walks into its final point, shoots the
// enemies its groups send (some in the head) and picks up what they drop,
// collects its counted items and walks onto its bomb spots, looks into the
// boxes, passes the slow-motion zones and shoots the bottles on the way,
// eats and drinks when hunger or thirst run low, buys ammunition and food in
// the shop when it can pay, and sits through cut scenes, until the game end
// returns to "MainMenu". One line per level (number from 1, condition,
// kills or, on pickup levels, items collected, game time, result, coins
// earned and spent, hunger and thirst, and what the player arrived with),
// then a summary with the coin balance.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <iosfwd>
#include <string>
#include <vector>

#include "kits/inventory_manager.h"

#include "frame_pacer.h"
#include "play_report.h"
#include "player_actions.h"
#include "platform/random.h"
#include "platform/world.h"

class LevelController;

namespace frost::app {

struct AutopilotOptions {
    bool realtime = false;
    std::uint64_t seed = 1;
    // A level that has not ended after this much game time is stuck.
    double levelTimeLimitSeconds = 1200;
    // Level number (from 1) at which the player falls out of the world once; 0: never.
    int dieAtLevel = 0;
    ReportOptions report;  // text or JSON, quiet, a progress line
};

class StoryAutopilot {
public:
    StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options);
    // 0 when the main menu is reached after the last level; kInterruptedExit
    // when stopped by Ctrl-C or SIGTERM (after the summary so far).
    int run();

private:
    // One thing to do in a level: it says whether it is done and how long
    // to wait, in game seconds, before the next action.
    struct Step {
        bool done;
        double waitSeconds;
    };
    using Goal = std::function<Step()>;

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
    };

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

    World& world_;
    std::ostream& err_;
    AutopilotOptions options_;
    PlayReport report_;
    FramePacer pacer_;
    PlayerActions actions_;
    Random random_;
    LevelRun level_;
    std::uint32_t seenLoads_ = 0;
    int completed_ = 0;
    int failed_ = 0;
    bool fell_ = false;
    bool lastLevelDone_ = false;
    bool finished_ = false;
};

}  // namespace frost::app
