/*
 * Plays one seed as a scenario, in free play or through the story, and turns the result into a
 * line of JSON and back. In a story run the autopilot prints into a string stream, and each frame
 * its finished level lines are parsed and joined with the deaths and lows watched since the line
 * before. The levels are then summed into the run's totals. A standard exception on the way
 * becomes a run that did not complete, with its message as the error.
 */
#include "sweep_run.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "condition/player_vitals.h"
#include "free_play_autopilot.h"
#include "kits/player_controller.h"
#include "player_actions.h"
#include "progress/player_pref_level_controllers.h"
#include "scenario_runner.h"
#include "story_autopilot.h"

namespace frost::app {
namespace {

using Json = nlohmann::json;

// What the player went through since the last level line: deaths (health
// falling to 0) and the lowest hunger and thirst.
class Watch {
public:
    explicit Watch(World& world) : actions_(world) {}

    // A death is health going from above 0 to 0 or below, not each frame spent dead: health of 5,
    // 0, 0, 100, 0 over five calls makes two deaths. With no controller or vitals to read, their
    // figures stay as they were.
    void observe() {
        if (const auto* controller = actions_.controller()) {
            const bool dead = controller->GetCurrentHealth() <= 0;
            if (dead && !dead_) ++level_.deaths;
            dead_ = dead;
        }
        if (const auto* vitals = actions_.vitals()) {
            level_.hungerLow = std::min(level_.hungerLow, vitals->GetHunger());
            level_.thirstLow = std::min(level_.thirstLow, vitals->GetThirst());
        }
    }
    // The level ended: its line gets what was seen, and watching starts anew.
    SweepLevel close(SweepLevel line) {
        line.deaths = level_.deaths;
        line.hungerLow = level_.hungerLow;
        line.thirstLow = level_.thirstLow;
        // dead_ is left alone: a player still dead as the level closes would otherwise be counted
        // again at the next observe.
        level_ = {};
        return line;
    }

private:
    PlayerActions actions_;
    SweepLevel level_;
    bool dead_ = false;
};

// The autopilot's output, read line by line as it comes.
class LevelLines {
public:
    std::ostream& stream() { return out_; }
    // The level lines completed since the last call.
    template <typename Each>
    void take(Each each) {
        // read_ stands just past the last newline taken. With "ab", a newline and "cd" in the
        // stream, the first call reads "ab" and leaves read_ at 3; "cd" waits until its own
        // newline has come. Lines that parseLevelLine does not recognise are passed over.
        const std::string text = out_.str();
        for (std::size_t end; (end = text.find('\n', read_)) != std::string::npos; read_ = end + 1)
            if (auto level = parseLevelLine(std::string_view(text).substr(read_, end - read_))) each(*level);
    }

private:
    std::ostringstream out_;
    std::size_t read_ = 0;
};

// Adds to what the run already holds: free play has no levels, so its own count of deaths comes
// through unchanged.
void sumUp(SweepRun& run) {
    for (const SweepLevel& level : run.levels) {
        run.deaths += level.deaths;
        run.hungerLow = std::min(run.hungerLow, level.hungerLow);
        run.thirstLow = std::min(run.thirstLow, level.thirstLow);
    }
}

void playStory(Session& session, const SweepPlay& play, SweepRun& run) {
    World& world = session.world();
    LevelLines lines;
    std::ostringstream err;
    Watch watch(world);
    const auto takeLines = [&] {
        lines.take([&](const SweepLevel& level) { run.levels.push_back(watch.close(level)); });
    };
    AutopilotOptions options;
    options.seed = run.seed;  // as play --seed gives it
    options.dieAtLevel = play.dieAtLevel;
    // Lines are taken before observing, so a level that has ended closes with what earlier calls
    // saw, and what is seen now counts for the level after it. The other order would give it to
    // the finished one.
    options.eachFrame = [&] {
        takeLines();
        watch.observe();
    };
    run.completed = StoryAutopilot(world, lines.stream(), err, options).run() == 0;
    // Picks up lines printed after the last eachFrame call, which would otherwise be lost.
    takeLines();
    run.gameSeconds = world.time().time();
    if (!run.completed) run.error = err.str().substr(0, err.str().find('\n'));
}

// Makes no level entries; deaths are counted afterwards from the output lines that begin with
// "died".
void playFree(Session& session, SweepRun& run) {
    World& world = session.world();
    std::ostringstream out, err;
    run.completed = FreePlayAutopilot(world, out, err, false, false).run() == 0;
    run.gameSeconds = world.time().time();
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        if (line.starts_with("died")) ++run.deaths;
    if (!run.completed) run.error = err.str().substr(0, err.str().find('\n'));
}

// Needs play.scenario to be set, which playSeed checks. Time, deaths, lows and levels keep their
// starting values.
void playScenario(const SweepPlay& play, SweepRun& run) {
    RunOptions options;
    options.session = play.session;
    options.session.seed = run.seed;
    options.session.dataDir.reset();
    options.inputs = {play.scenario->string()};
    std::ostringstream out, err;
    run.completed = runScenarios(options, out, err) == kAllPassed;
    if (!run.completed) run.error = err.str().substr(0, err.str().find('\n'));
}

float number(const Json& j, const char* key) { return j.at(key).get<float>(); }

}  // namespace

SweepRun playSeed(const SweepPlay& play, std::uint64_t seed) {
    // Declared outside the try, so levels gathered before an exception stay in the run and are
    // still summed below.
    SweepRun run;
    run.seed = seed;
    try {
        if (play.scenario) {
            playScenario(play, run);
            return run;
        }
        SessionOptions options = play.session;
        options.seed = seed;
        options.dataDir.reset();  // a fresh store of its own, removed with the session
        std::ostringstream echo;
        Session session(options, echo);
        if (play.freePlay) {
            playFree(session, run);
        } else {
            playStory(session, play, run);
        }
    } catch (const std::exception& e) {
        run.completed = false;
        run.error = e.what();
    }
    sumUp(run);
    return run;
}

// Gives nothing for a line of another shape. "level 3  final point  12 kills  84.5 s  completed
// coins +150 -40  " gives level 3, 84.5 s, completed, 150 earned and 40 spent; the two blanks at
// the end are part of the match. The signs before the coins are literal, so negative earnings read
// "+-5" and the spent figure is stored as a positive number.
std::optional<SweepLevel> parseLevelLine(std::string_view line) {
    // The condition may hold spaces ("final point"); the counted word and
    // the game time's " s" tell where it ends.
    static const std::regex kLine(
        R"(^level +(\d+)  .*? +\d+ (?:kills|pickups) +(-?[0-9.]+) s  (completed|failed).*?  coins \+(-?\d+) -(\d+)  )");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(line.begin(), line.end(), m, kLine)) return std::nullopt;
    SweepLevel level;
    level.level = std::stoi(m[1].str());
    level.gameSeconds = std::stod(m[2].str());
    level.completed = m[3].str() == "completed";
    level.coinsEarned = std::stoll(m[4].str());
    level.coinsSpent = std::stoll(m[5].str());
    return level;
}

std::string toJsonLine(const SweepRun& run) {
    Json levels = Json::array();
    for (const SweepLevel& l : run.levels)
        levels.push_back({{"level", l.level},
                          {"completed", l.completed},
                          {"game_seconds", l.gameSeconds},
                          {"coins_earned", l.coinsEarned},
                          {"coins_spent", l.coinsSpent},
                          {"deaths", l.deaths},
                          {"hunger_low", l.hungerLow},
                          {"thirst_low", l.thirstLow}});
    Json j = {{"seed", run.seed},           {"completed", run.completed}, {"game_seconds", run.gameSeconds},
              {"deaths", run.deaths},       {"hunger_low", run.hungerLow}, {"thirst_low", run.thirstLow},
              {"levels", std::move(levels)}};
    if (!run.error.empty()) j["error"] = run.error;
    return j.dump();
}

// Reads the keys that toJsonLine writes, so the two must change together. Each key but "error" is
// required: a missing one, a wrong type or broken JSON leaves here as a runtime_error. The totals
// are taken as stored, not summed again from the levels.
SweepRun fromJsonLine(std::string_view line) {
    try {
        const Json j = Json::parse(line);
        SweepRun run;
        run.seed = j.at("seed").get<std::uint64_t>();
        run.completed = j.at("completed").get<bool>();
        run.gameSeconds = j.at("game_seconds").get<double>();
        run.deaths = j.at("deaths").get<int>();
        run.hungerLow = number(j, "hunger_low");
        run.thirstLow = number(j, "thirst_low");
        run.error = j.value("error", "");
        for (const Json& l : j.at("levels")) {
            SweepLevel level;
            level.level = l.at("level").get<int>();
            level.completed = l.at("completed").get<bool>();
            level.gameSeconds = l.at("game_seconds").get<double>();
            level.coinsEarned = l.at("coins_earned").get<long long>();
            level.coinsSpent = l.at("coins_spent").get<long long>();
            level.deaths = l.at("deaths").get<int>();
            level.hungerLow = number(l, "hunger_low");
            level.thirstLow = number(l, "thirst_low");
            run.levels.push_back(level);
        }
        return run;
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("not a run of the sweep (") + e.what() + ")");
    }
}

}  // namespace frost::app
