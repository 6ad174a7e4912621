#pragma once
// Plays the story headless: starts "GamePlay" at the stored level and meets
// each level's condition the way the world will (reports kills and pickups
// to the level, arrives at the final point, sits through cut scenes) until
// the game end returns to "MainMenu". One line per level, then a summary.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/random.h"
#include "platform/world.h"

class LevelController;

namespace frost::app {

struct AutopilotOptions {
    bool realtime = false;
    std::uint64_t seed = 1;
    // A level that has not ended after this much game time is stuck.
    double levelTimeLimitSeconds = 1200;
};

class StoryAutopilot {
public:
    StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options);
    // 0 when the main menu is reached after the last level.
    int run();

private:
    struct LevelRun {
        int index = -1;
        std::string condition;
        double startedAt = 0;
        double nextActionAt = 0;
    };

    void sceneChanged();
    void beginLevel();
    void endLevel(const char* result);
    void act();
    double drawSeconds(float min, float max) { return random_.range(min, max); }

    World& world_;
    std::ostream& out_;
    std::ostream& err_;
    AutopilotOptions options_;
    Random random_;
    LevelRun level_;
    std::uint32_t seenLoads_ = 0;
    int completed_ = 0;
    int failed_ = 0;
    bool lastLevelDone_ = false;
    bool finished_ = false;
};

}  // namespace frost::app
