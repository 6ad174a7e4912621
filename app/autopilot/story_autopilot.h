#pragma once
// Plays the story headless through the bot, as a player would: starts the
// game at the main menu, chooses the stored level's card (the loading
// screen takes it to "GamePlay") and, in each level, does on the way what a
// player does with the controls alone (drags a sensitivity slider in the
// settings once, walks into the dialogue spots, the tutorial's volumes, the
// boxes and the slow-motion zones, shoots the bottles, throws two grenades
// at the first enemies of a kill level, switches the camera mode once
// ridden), then asks the bot to win the level (which also eats, drinks and
// shops as a player does) and ticks it each frame, until the
// game end returns to "MainMenu", where every card is playable and no
// second grant of the starting coins happens. One line per level (number
// from 1, condition, kills or, on pickup levels, items collected, game
// time, result, coins earned and spent, hunger and thirst, the distance
// walked and ridden, what the player arrived with, and what the watches
// saw), then a summary with the coin balance. A level the bot cannot win
// within its budget ends the run there, its line saying where the bot got
// stuck.

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/grenade_watch.h"
#include "autopilot/hud_actions.h"
#include "autopilot/level_watch.h"
#include "autopilot/menu_actions.h"
#include "autopilot/play_report.h"
#include "autopilot/player_view.h"
#include "bots/bot.h"
#include "bots/seat/seat.h"
#include "kits/inventory_manager.h"
#include "platform/base/random.h"
#include "platform/core/world.h"
#include "session/frame_pacer.h"
#include "session/patience.h"

class LevelController;

namespace frost::app {

class DialogueWatch;

struct AutopilotOptions {
    bool realtime = false;
    std::uint64_t seed = 1;
    // Level number (from 1) at which the player walks onto the rails once; 0: never.
    int dieAtLevel = 0;
    // Runs the main menu's reset before playing.
    bool reset = false;
    // Called after every frame (the services' report watches the story).
    std::function<void()> eachFrame;
    ReportOptions report;  // text or JSON, quiet, a progress line
};

class StoryAutopilot {
public:
    // Game seconds the bot has for a level, over all its attempts, and for a
    // place to go on the way: the longest level, walked, takes a minute.
    static constexpr double kLevelSeconds = 900;
    static constexpr double kErrandSeconds = 180;

    StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options);
    // 0 when the main menu is reached after the last level; kInterruptedExit
    // when stopped by Ctrl-C or SIGTERM (after the summary so far); 1 when
    // the bot got stuck or it gave up at a level (patience.h), saying where
    // and why.
    int run();

private:
    // A place the player goes to on the way through a level, and what it
    // does there.
    struct Errand {
        std::string what;          // for the account of a bot stuck on the way
        std::optional<Vec3> goal;  // none: where the player stands
        float arrival = 0.75f;
        double linger = 0;            // game seconds there
        std::function<void()> there;  // on arrival
    };

    struct LevelRun {
        int index = -1;
        std::string condition;
        double startedAt = 0;
        int killsAtStart = 0;
        std::string arrivedWith;
        std::string storedItems;  // the store's inventory records at the same moment
        bool cutScene = false;
        bool countsPickups = false;
        bool finalPoint = false;
        int pickupsAtStart = 0;
        int pickupsLeft = 0;
        std::string failure;
        std::deque<Errand> errands;
        double errandSince = -1;  // when the first errand was set out on
        double lingerUntil = -1;  // while it lingers at one
        bool reading = false;     // a canvas came up on the way
        int coinsAtStart = 0;
        int coinsSpent = 0;
        int coins = 0;     // the balance when spending was last counted
        float hunger = 0;  // as last seen in the level
        float thirst = 0;
        float walkedAtStart = 0;
        float riddenAtStart = 0;
        std::string ride;        // the camera mode the player rode in, if the level was ridden
        std::string heldButton;  // a virtual button to let go of
        double nextThrowAt = 0;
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
    // Before each frame: the player's controls for it.
    void decide();
    bool runErrand();
    void throwGrenade();
    // After each frame: what the line reports.
    void observe();
    void countSpending();
    [[noreturn]] void stuck(const std::string& how);
    std::string describePlayer() const;
    std::string describeStoredItems() const;
    std::string describeItems(const std::vector<kits::InventoryItem>& items) const;
    double draw(float min, float max) { return random_.range(min, max); }

    World& world_;
    PlayReport report_;
    std::ostream& out_;  // the report's notes: lines besides the levels' and the summary
    std::ostream& err_;
    AutopilotOptions options_;
    FramePacer pacer_;
    bots::Seat seat_;
    bots::Bot bot_;
    PlayerView view_;  // read only: what the lines tell of the player
    HudActions hud_;
    MenuActions menu_;
    // What the level's own mechanics do, as the line tells it.
    std::vector<std::unique_ptr<LevelWatch>> watches_;
    DialogueWatch* dialogue_;
    GrenadeWatch* grenades_;
    Random random_;
    LevelRun level_;
    std::uint32_t seenLoads_ = 0;
    int budgetLevel_ = -1;  // the level whose budget runs, and since when
    double budgetFrom_ = 0;
    int completed_ = 0;
    int failed_ = 0;
    bool died_ = false;
    bool sensitivityMoved_ = false;
    int coinsBeforeFrame_ = 0;
    bool lastLevelDone_ = false;
    bool finished_ = false;
};

}  // namespace frost::app
