/*
 * Plays through the levels by reporting to each level's controller the events it waits for. run()
 * steps the world and watches the count of scene loads; sceneChanged() closes the level that was
 * running and begins the next or ends the run, and act() reports one event whenever its delay is
 * over. They share level_, in which an index of -1 means that no level is running.
 */
#include "story_autopilot.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "flow/level_controller.h"
#include "progress/player_pref_level_controllers.h"

namespace frost::app {
namespace {

// Counted from 0 like level_.index, so this level is printed as 20.
constexpr int kLastLevel = 19;

// The first flag that is set gives the label, so a cut scene hides a kill or pickup count in the
// printed line. The label does not steer act().
std::string conditionOf(const LevelController* level) {
    if (level == nullptr) return "no controller";
    if (level->dependOnCutScene) return "cut scene";
    if (level->dependOnZombiesKill) return "kills " + std::to_string(level->enemiesToKillCount);
    if (level->dependOnPickups) return "pickups " + std::to_string(level->itemsToPickCount);
    return "final point";
}

}  // namespace

StoryAutopilot::StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options)
    : world_(world), out_(out), err_(err), options_(options), random_(options.seed ^ 0x5eedf00dULL) {}

int StoryAutopilot::run() {
    world_.loadScene("GamePlay");
    // A load that is not pending right after the request means the scene was not accepted, and the
    // loop would have nothing to play.
    if (!world_.sceneLoadPending()) {
        err_ << "the content has no GamePlay scene\n";
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    const double unscaledStart = world_.time().unscaledTime();
    while (!finished_) {
        world_.step();
        // The deadline is counted from the start of the run, so late wake-ups do not add up: with
        // 2.0 s of unscaled time played in 1.5 s, it sleeps for 0.5 s, and when behind it goes
        // straight on.
        if (options_.realtime)
            std::this_thread::sleep_until(
                wallStart + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(world_.time().unscaledTime() - unscaledStart)));
        // The count is compared, not the scene's name, because going from one level to the next,
        // or retrying, loads GamePlay again under the same name.
        if (world_.sceneLoads() != seenLoads_) {
            seenLoads_ = world_.sceneLoads();
            sceneChanged();
            if (finished_) break;
        }
        act();
        if (level_.index >= 0 && world_.time().time() - level_.startedAt > options_.levelTimeLimitSeconds) {
            err_ << "level " << level_.index + 1 << " (" << level_.condition << ") has not ended after "
                 << options_.levelTimeLimitSeconds << " s of game time\n";
            return 1;
        }
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const bool atMenu = world_.activeSceneName() == "MainMenu";
    char line[200];
    std::snprintf(line, sizeof line, "story %s: %d levels completed, %d retried, %.1f s of game time; now in %s\n",
                  lastLevelDone_ && atMenu ? "complete" : "stopped", completed_, failed_, world_.time().time(),
                  world_.activeSceneName().c_str());
    out_ << line;
    // 600 s of unscaled time played in 2 s is printed as 300x; the test avoids dividing by zero.
    // This line goes to err_, which leaves out_ free of wall-clock figures.
    std::snprintf(line, sizeof line, "played in %.2f s of wall time: %.0fx real time\n", wallSeconds,
                  wallSeconds > 0 ? world_.time().unscaledTime() / wallSeconds : 0.0);
    err_ << line;
    return lastLevelDone_ && atMenu ? 0 : 1;
}

void StoryAutopilot::sceneChanged() {
    const std::string& scene = world_.activeSceneName();
    // The old level has to be closed before beginLevel() overwrites level_.
    if (level_.index >= 0) {
        if (scene == "MainMenu") {
            // Read before endLevel(), which sets the index back to -1.
            lastLevelDone_ = level_.index == kLastLevel;
            endLevel("completed");
        } else {
            // The stored level tells the result: if level_.index is 4 and the store now says 5,
            // the level was completed; if it still says 4, it is being retried.
            endLevel(PlayerPrefLevelControllers::GetCurrentLevel() != level_.index ? "completed" : "failed");
        }
    }
    if (scene == "GamePlay")
        beginLevel();
    else
        finished_ = true;
}

void StoryAutopilot::beginLevel() {
    const LevelController* level = world_.findObjectOfType<LevelController>();
    level_ = LevelRun{};
    level_.index = PlayerPrefLevelControllers::GetCurrentLevel();
    level_.condition = conditionOf(level);
    level_.startedAt = world_.time().time();
    // A level without kills or pickups to count waits 20 to 45 s for its single event; the others,
    // and a scene without a controller, start after 3 to 8 s.
    level_.nextActionAt = level_.startedAt + (level && !level->dependOnZombiesKill && !level->dependOnPickups
                                                  ? drawSeconds(20, 45)  // the ride to the final point
                                                  : drawSeconds(3, 8));
}

void StoryAutopilot::endLevel(const char* result) {
    char line[160];
    std::snprintf(line, sizeof line, "level %2d  %-12s %7.1f s  %s\n", level_.index + 1, level_.condition.c_str(),
                  world_.time().time() - level_.startedAt, result);
    out_ << line << std::flush;
    (std::string(result) == "completed" ? completed_ : failed_)++;
    // Cleared last, as the line above still prints the index. Until beginLevel() sets it again,
    // act() and the time limit in run() do nothing.
    level_.index = -1;
}

void StoryAutopilot::act() {
    if (level_.index < 0 || world_.time().time() < level_.nextActionAt) return;
    LevelController* level = world_.findObjectOfType<LevelController>();
    // After the level has ended, the scene may stay for some steps before the next load, and no
    // further events must be reported then.
    if (level == nullptr || level->ended()) return;
    const double now = world_.time().time();
    if (level->dependOnZombiesKill) {
        // What an enemy's destruction counter does when it dies.
        PlayerPrefLevelControllers::IncreaseTotalKills();
        level->OneTaskCompleted();
        level_.nextActionAt = now + drawSeconds(3, 8);
    } else if (level->dependOnPickups) {
        level->OneTaskCompleted();
        level_.nextActionAt = now + drawSeconds(2, 6);
    } else {
        // No new delay is set, so this is repeated at every step until ended() is true or the
        // scene changes. Levels with a cut scene and no counts come here too.
        level->FinalPositionArrived();
    }
}

}  // namespace frost::app
