/*
 * Plays one seed and turns what happened into a SweepRun, and carries such a run to a line of JSON
 * and back. For the story, playSeed opens a session and the autopilot writes its output into a
 * LevelLines buffer. On each eachFrame call the finished level lines are parsed, given the deaths
 * and lows that Watch gathered, and added to the run; sumUp then derives the run's totals from its
 * levels. Free play and scenarios leave no levels: the first counts deaths from its output, the
 * second keeps little more than whether it passed. fromJsonLine accepts a line only if its figures
 * fit their types.
 */
#include "sweep/sweep_run.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "condition/player_vitals.h"
#include "autopilot/free_play_autopilot.h"
#include "kits/player_controller.h"
#include "platform/data/content_error.h"
#include "platform/data/json_text.h"
#include "autopilot/player_view.h"
#include "progress/player_pref_level_controllers.h"
#include "scenario/scenario_runner.h"
#include "autopilot/story_autopilot.h"

namespace frost::app {
namespace {

// What the player went through since the last level line: deaths (health
// falling to 0) and the lowest hunger and thirst.
class Watch {
public:
    explicit Watch(World& world) : actions_(world) {}

    // Samples the player once per call. The controller or the vitals may be absent, and then their
    // figures stay as they were.
    void observe() {
        if (const auto* controller = actions_.controller()) {
            const bool dead = controller->GetCurrentHealth() <= 0;
            // Counts the step from alive to dead, not the state: health that stays at 0 over fifty
            // calls is one death, and a second needs health above 0 in between.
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
        // These three figures are not in the autopilot's text, so the parsed line still holds
        // their defaults.
        line.deaths = level_.deaths;
        line.hungerLow = level_.hungerLow;
        line.thirstLow = level_.thirstLow;
        // dead_ is deliberately not reset with the level: a player still dead when the level
        // closes would otherwise be counted again in the next one.
        level_ = {};
        return line;
    }

private:
    PlayerView actions_;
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
        // read_ moves only past a newline, so a line still being written waits for a later call.
        // After "a\nlev" the first line is consumed and "lev" is read again once its end has
        // arrived.
        const std::string text = out_.str();
        for (std::size_t end; (end = text.find('\n', read_)) != std::string::npos; read_ = end + 1)
            if (auto level = parseLevelLine(std::string_view(text).substr(read_, end - read_))) each(*level);
    }

private:
    std::ostringstream out_;
    std::size_t read_ = 0;
};

// Adds to what the run already holds, so it must run once per run. A run without levels, as in
// free play, keeps the deaths counted elsewhere.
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
    // Lines are taken before the player is observed, so that a level that has just ended is closed
    // first and this call's reading counts towards the next one.
    options.eachFrame = [&] {
        takeLines();
        watch.observe();
    };
    run.completed = StoryAutopilot(world, lines.stream(), err, options).run() == 0;
    // The last level's line may be written after the last eachFrame call, and would be lost
    // without this.
    takeLines();
    run.gameSeconds = world.time().time();
    // Only the first line of the error output is kept; without a newline, find gives npos and
    // substr takes the whole text.
    if (!run.completed) run.error = err.str().substr(0, err.str().find('\n'));
}

void playFree(Session& session, SweepRun& run) {
    World& world = session.world();
    std::ostringstream out, err;
    run.completed = FreePlayAutopilot(world, out, err, false, false).run() == 0;
    run.gameSeconds = world.time().time();
    // Free play has no level lines to parse, so deaths are the output lines that begin with
    // "died", counted after the run is over.
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        if (line.starts_with("died")) ++run.deaths;
    if (!run.completed) run.error = err.str().substr(0, err.str().find('\n'));
}

// Needs play.scenario to be set, which playSeed checks. The session settings are copied so that
// the seed and the store can be replaced for this run; game time, deaths and levels keep their
// defaults.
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

[[noreturn]] void notARun(const std::string& why) { throw std::runtime_error("not a run of the sweep (" + why + ")"); }

// The figures of a run's line, each checked to fit its type: a line may
// come from another machine's file.
template <typename T>
T whole(const Json& j, const char* key) {
    const Json& v = j.at(key);
    // The unsigned case has to come first, since the library's is_number_integer is true for
    // unsigned values as well, and a seed above the largest int64 would be misread as negative. A
    // value such as 3.0 is stored as a float and matches neither case.
    if (v.is_number_unsigned() && std::in_range<T>(v.get<std::uint64_t>())) return static_cast<T>(v.get<std::uint64_t>());
    if (v.is_number_integer() && std::in_range<T>(v.get<std::int64_t>())) return static_cast<T>(v.get<std::int64_t>());
    notARun(std::string(key) + " is not a whole number in range");
}
double decimal(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_number()) notARun(std::string(key) + " is not a number");
    return v.get<double>();
}
float number(const Json& j, const char* key) {
    const double d = decimal(j, key);
    // Checked before the cast, because converting a double beyond float's range, such as 1e39, is
    // undefined. Written as a negated <= so that a NaN fails too.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) notARun(std::string(key) + " is out of range");
    return static_cast<float>(d);
}

}  // namespace

// A standard exception does not leave this function while a run is played: it becomes the run's
// error, so one bad seed need not end a sweep. The seed is set first so that a failed run still
// says which one it was.
SweepRun playSeed(const SweepPlay& play, std::uint64_t seed) {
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
        // Takes what the session echoes, which nothing here reads.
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
    // Also done after an exception, so that the totals cover the levels recorded before it.
    sumUp(run);
    return run;
}

std::optional<SweepLevel> parseLevelLine(std::string_view line) {
    // The condition may hold spaces ("final point"); the counted word and
    // the game time's " s" tell where it ends.
    static const std::regex kLine(
        R"(^level +(\d+)  .*? +\d+ (?:kills|pickups) +(-?[0-9.]+) s  (completed|failed).*?  coins \+(-?\d+) -(\d+)  )");
    // Matches on the view's own iterators, so the line is not copied; m points into `line`.
    std::match_results<std::string_view::const_iterator> m;
    // A failed level matches as well as a completed one, and this is how retries reach the run.
    // "coins +500 -0" gives 500 earned and 0 spent; the earned figure may carry a minus after its
    // plus. Deaths and lows are left for Watch::close.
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
    // Left out when empty; fromJsonLine reads a missing "error" as an empty one, so the two agree.
    if (!run.error.empty()) j["error"] = run.error;
    return j.dump();
}

SweepRun fromJsonLine(std::string_view line) {
    // The length is checked before any parsing, so an oversized line costs no more than this
    // comparison.
    if (line.size() > kMaxSweepLineBytes)
        notARun("a line of " + std::to_string(line.size()) + " bytes, over the " + std::to_string(kMaxSweepLineBytes) +
                " a run's line may take");
    // A missing key, a wrong type and malformed JSON surface as the two exception types caught
    // below and are rethrown with the same opening words. What whole, decimal and number throw is
    // a plain runtime_error already and passes through.
    try {
        const Json j = parseJsonText(std::string(line), "the line");
        SweepRun run;
        run.seed = whole<std::uint64_t>(j, "seed");
        run.completed = j.at("completed").get<bool>();
        run.gameSeconds = decimal(j, "game_seconds");
        // The run's totals are taken as written, not added up again from the levels.
        run.deaths = whole<int>(j, "deaths");
        run.hungerLow = number(j, "hunger_low");
        run.thirstLow = number(j, "thirst_low");
        run.error = j.value("error", "");
        for (const Json& l : j.at("levels")) {
            SweepLevel level;
            level.level = whole<int>(l, "level");
            level.completed = l.at("completed").get<bool>();
            level.gameSeconds = decimal(l, "game_seconds");
            level.coinsEarned = whole<long long>(l, "coins_earned");
            level.coinsSpent = whole<long long>(l, "coins_spent");
            level.deaths = whole<int>(l, "deaths");
            level.hungerLow = number(l, "hunger_low");
            level.thirstLow = number(l, "thirst_low");
            run.levels.push_back(level);
        }
        return run;
    } catch (const Json::exception& e) {
        notARun(e.what());
    } catch (const ContentError& e) {
        notARun(e.what());
    }
}

}  // namespace frost::app
