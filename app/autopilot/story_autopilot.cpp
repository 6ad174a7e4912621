/*
 * Plays the story from the main menu to its end and reports each level. playThrough() repeats one
 * cycle: decide() gives the input, the pacer steps a frame, and then either a scene load closes
 * and opens levels or the cycle goes straight on to observe(). level_ holds the current attempt,
 * and an index of -1 means none is running, which makes the per-frame methods do nothing. A level
 * starts with its errands, worked off one by one, and after them the bot plays for the win.
 * Getting stuck throws GaveUp, which run() turns into the summary and exit code.
 */
#include "autopilot/story_autopilot.h"

#include <cstdio>
#include <ostream>

#include "autopilot/dialogue_watch.h"
#include "autopilot/train_watch.h"
#include "bots/steering.h"
#include "condition/player_vitals.h"
#include "dialogue/trainer.h"
#include "dialogue/tutorial_text_trigger.h"
#include "flow/level_controller.h"
#include "kits/inventory_manager.h"
#include "kits/player_controller.h"
#include "platform/store/storage.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "session/interrupt.h"
#include "world/area_triggers.h"

namespace frost::app {
namespace {

// Levels count from 0 here and from 1 in what is printed, so 19 is shown as level 20.
constexpr int kLastLevel = 19;
// How near a volume's middle the player walks to be inside it, and from how
// far it shoots a bottle.
constexpr float kInsideAVolume = 1;
constexpr float kBottleRange = 6;
// Grenades go at enemies this near, a second apart.
constexpr float kThrowingRange = 25;
constexpr double kThrowGap = 1;

// The first matching flag wins, so a level that asks for both kills and pickups is described by
// its kills. beginLevel() uses the same precedence for its counting and compares the text "final
// point" literally, so the two must change together.
std::string conditionOf(const LevelController* level, const std::vector<std::unique_ptr<LevelWatch>>& watches) {
    if (level == nullptr) return "no controller";
    if (level->dependOnCutScene) return "cut scene";
    if (level->dependOnZombiesKill) return "kills " + std::to_string(level->enemiesToKillCount);
    if (level->dependOnPickups) return "pickups " + std::to_string(level->itemsToPickCount);
    for (const auto& w : watches)
        if (std::string condition = w->condition(level->gameObject()); !condition.empty()) return condition;
    return "final point";
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// out_ and menu_ call report_.notes(), and bot_, hud_ and menu_ are built on seat_ or pacer_, so
// those must be declared first.
StoryAutopilot::StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options)
    : world_(world),
      report_(out, err, options.report),
      out_(report_.notes()),
      err_(err),
      options_(options),
      pacer_(world, options.realtime),
      seat_(world),
      bot_(seat_),
      view_(world),
      hud_(world, seat_),
      menu_(world, pacer_, seat_, report_.notes()),
      random_(options.seed ^ 0x5eedf00dULL) {
    // watches_ owns all the watches; dialogue_ and grenades_ are plain pointers into it, valid as
    // long as their entries stay there. They are taken before the moves, after which get() would
    // give null. The order in watches_ is also the order of the conditions asked and the reports
    // printed.
    auto dialogue = std::make_unique<DialogueWatch>(world);
    auto grenades = std::make_unique<GrenadeWatch>(world);
    dialogue_ = dialogue.get();
    grenades_ = grenades.get();
    watches_.push_back(std::move(dialogue));
    watches_.push_back(std::make_unique<TrainWatch>(world));
    watches_.push_back(std::move(grenades));
}

// A menu that cannot be played returns its code at once, without a summary. An interrupt or a
// GaveUp still gets one, covering the levels played so far.
int StoryAutopilot::run() {
    bool stopped = false;  // by Ctrl-C or SIGTERM, after a whole frame
    std::optional<GaveUp> gaveUp;
    try {
        if (const int failed = playThrough(); failed != 0) return failed;
    } catch (const Interrupted&) {
        stopped = true;
    } catch (const GaveUp& e) {
        err_ << "gave up on " << e.what() << "\n";
        // Copied, because the caught exception is gone once the handler ends and summarize() needs
        // it afterwards.
        gaveUp = e;
    }
    return summarize(stopped, gaveUp ? &*gaveUp : nullptr);
}

int StoryAutopilot::playThrough() {
    if (!menu_.open(options_.reset) || !menu_.chooseStoredLevel()) {
        err_ << "the main menu cannot be played: no MainMenu scene, no menu, or no card of the stored level\n";
        return 1;
    }
    // Taken after the card is chosen, so that the load of its level shows up in the loop as a
    // change and reaches beginLevel() through sceneChanged().
    seenLoads_ = world_.sceneLoads();
    pacer_.patience().begin("the main menu");  // until the card's level starts
    while (!finished_ && !world_.application().quitRequested()) {
        // Read before the frame, because a frame that ends in the main menu may change the coins,
        // and sceneChanged() passes on the earlier amount.
        coinsBeforeFrame_ = PlayerPrefLevelControllers::GetCoinsCount();
        decide();
        // Counted before the frame runs, so that earnings cannot hide a purchase. From 50 coins,
        // spending 20 leaves 30 and is noted here; if the frame then adds 30, the total of 60
        // alone would show no drop.
        if (level_.index >= 0) countSpending();
        pacer_.step();
        if (options_.eachFrame) options_.eachFrame();
        if (Storage::of(world_).failed()) break;  // nothing more would be kept: stop with the summary
        // Levels are switched before observe() runs, so that the new scene's objects are never
        // read into the old level's record.
        if (world_.sceneLoads() != seenLoads_) {
            seenLoads_ = world_.sceneLoads();
            sceneChanged();
            if (finished_) break;
        }
        observe();
        showProgress();
    }
    return 0;
}

int StoryAutopilot::summarize(bool stopped, const GaveUp* gaveUp) {
    const double wallSeconds = pacer_.wallSeconds();
    const bool atMenu = world_.activeSceneName() == "MainMenu";
    // An interrupt outranks completion. "complete" needs both the last level done and the main
    // menu on screen; anything else is "stopped", and the exit code below follows the same test.
    const char* outcome = stopped ? "interrupted" : lastLevelDone_ && atMenu ? "complete" : "stopped";
    char line[200];
    std::snprintf(line, sizeof line,
                  "story %s: %d levels completed, %d retried, %.1f s of game time, %d coins; now in %s", outcome,
                  completed_, failed_, world_.time().time(), PlayerPrefLevelControllers::GetCoinsCount(),
                  world_.activeSceneName().c_str());
    nlohmann::ordered_json object{{"story", outcome},
                                  {"levelsCompleted", completed_},
                                  {"retried", failed_},
                                  {"gameSeconds", world_.time().time()},
                                  {"coins", PlayerPrefLevelControllers::GetCoinsCount()},
                                  {"scene", world_.activeSceneName()}};
    if (gaveUp) object["gaveUp"] = {{"at", gaveUp->place()}, {"why", gaveUp->why()}};
    report_.summary(line, object);
    // 6000 s of unscaled time in 2 s of wall time gives 3000x. A wall time of zero prints 0
    // instead of dividing by it.
    std::snprintf(line, sizeof line, "played in %.2f s of wall time: %.0fx real time", wallSeconds,
                  wallSeconds > 0 ? world_.time().unscaledTime() / wallSeconds : 0.0);
    report_.speed(line);
    if (stopped) return kInterruptedExit;
    return lastLevelDone_ && atMenu ? 0 : 1;
}

// "level 3 of 20, 125 s of game time, 3000x real time", on a terminal.
void StoryAutopilot::showProgress() {
    if (level_.index < 0) return;
    // The text is put together inside the callback, so nothing is formatted unless report_ calls
    // it.
    report_.progress([this] {
        const double wall = pacer_.wallSeconds();
        char line[120];
        std::snprintf(line, sizeof line, "level %d of %d, %.0f s of game time, %.0fx real time", level_.index + 1,
                      kLastLevel + 1, world_.time().time(), wall > 0 ? world_.time().unscaledTime() / wall : 0.0);
        return std::string(line);
    });
}

void StoryAutopilot::sceneChanged() {
    const std::string& scene = world_.activeSceneName();
    // The old level is closed before beginLevel() overwrites level_. Reaching the main menu counts
    // as completed. After any other load the stored level decides: while playing index 4, a stored
    // 5 means completed and a stored 4 means the level was loaded again after a failure.
    if (level_.index >= 0) {
        if (scene == "MainMenu") {
            lastLevelDone_ = level_.index == kLastLevel;
            endLevel("completed");
        } else {
            endLevel(PlayerPrefLevelControllers::GetCurrentLevel() != level_.index ? "completed" : "failed");
        }
    }
    if (scene == "GamePlay") {
        beginLevel();
        return;
    }
    if (scene == "MainMenu") menu_.describe("back in the main menu", coinsBeforeFrame_);
    // Any scene but GamePlay ends the run, the main menu included.
    finished_ = true;
}

std::string StoryAutopilot::describeItems(const std::vector<kits::InventoryItem>& items) const {
    const auto* inventory = view_.inventory();
    std::string out;
    // An amount of 1 prints the bare name, others put the number in front. An id without a
    // definition appears as "item 7", or "2 item 7" for two of them.
    for (const kits::InventoryItem& item : items) {
        const kits::ItemDefinition* d = inventory ? inventory->definition(item.id) : nullptr;
        const std::string name = d ? d->name : "item " + std::to_string(item.id);
        out += (out.empty() ? "" : ", ") + (item.amount == 1 ? name : std::to_string(item.amount) + " " + name);
    }
    return out.empty() ? "no items" : out;
}

std::string StoryAutopilot::describePlayer() const {
    const auto* controller = view_.controller();
    const auto* inventory = view_.inventory();
    if (controller == nullptr) return "no player";
    char health[32];
    std::snprintf(health, sizeof health, "%.0f health", controller->health);
    return std::string(health) + "; " + describeItems(inventory ? inventory->items : std::vector<kits::InventoryItem>{});
}

// The inventory records of the store, slot by slot up to the first gap.
std::string StoryAutopilot::describeStoredItems() const {
    std::vector<kits::InventoryItem> items;
    const auto& prefs = frost::prefs(world_);
    // The first missing key ends the list: with records 0, 1 and 3 only the first two are read.
    for (int n = 0; prefs.hasKey(Constants::ItemIdKey(n)); ++n)
        items.push_back({prefs.getInt(Constants::ItemIdKey(n)), prefs.getInt(Constants::ItemAmountKey(n))});
    return describeItems(items);
}

void StoryAutopilot::beginLevel() {
    LevelController* level = world_.findObjectOfType<LevelController>();
    // A fresh record for each attempt, retries included, so no errand, failure text or held button
    // carries over.
    level_ = LevelRun{};
    level_.index = PlayerPrefLevelControllers::GetCurrentLevel();
    level_.condition = conditionOf(level, watches_);
    pacer_.patience().begin("level " + std::to_string(level_.index + 1) + " (" + level_.condition + ")");
    level_.startedAt = world_.time().time();
    // The budget spans the level's attempts: a bot that cannot get there
    // may starve before it runs out, and try again, and starve again.
    const bool again = level_.index == budgetLevel_;
    // A first attempt begun at 100 s sets the start of the budget; a retry begun at 400 s is still
    // measured from 100 s.
    if (!again) {
        budgetLevel_ = level_.index;
        budgetFrom_ = level_.startedAt;
    }
    // These totals run on across levels, so their values at the start are kept and endLevel()
    // subtracts them.
    level_.killsAtStart = PlayerPrefLevelControllers::GetTotalKills();
    level_.coinsAtStart = level_.coins = PlayerPrefLevelControllers::GetCoinsCount();
    level_.walkedAtStart = bot_.walked();
    level_.riddenAtStart = bot_.ridden();
    if (level) {
        level_.countsPickups = level->dependOnPickups && !level->dependOnZombiesKill;
        // Both start equal, so the collected count is 0 until observe() sees the controller's
        // number fall.
        level_.pickupsAtStart = level_.pickupsLeft = level->itemsToPickCount;
        level_.cutScene = level->dependOnCutScene;
        level_.finalPoint = level_.condition == "final point";
        for (const auto& w : watches_) w->begin(level->gameObject());
        // The sights on the way were seen at the first attempt; a retry goes for the level's goal.
        if (!again) planLevel(*level);
    }
    // With errands planned, the bot is set on winning only when runErrand() has emptied the list
    // or a dialogue canvas needs reading.
    if (level_.errands.empty()) bot_.win();
}

// What a player does on the way through the level, before the bot plays it
// to its end.
void StoryAutopilot::planLevel(LevelController& level) {
    const int number = level_.index + 1;
    if (level.dependOnCutScene) {  // the player watches
        if (options_.dieAtLevel == number)
            err_ << "level " << number << " is a cut scene: the player is not there to die\n";
        return;
    }
    // Errands are done in the order they are added. Each holds its name, an optional goal, the
    // arrival distance, the seconds to linger and an optional action on arrival; one without a
    // goal is carried out where the player stands.
    auto& errands = level_.errands;
    if (!sensitivityMoved_)
        errands.push_back({"the settings panel", std::nullopt, 0, draw(1, 2), [this] {
                               constexpr float kSensitivity = 3.5f;
                               out_ << "settings panel: the horizontal sensitivity slider "
                                    << hud_.moveHorizontalSensitivity(kSensitivity) << "\n";
                               // Set when the errand runs, not when it is planned. If the level
                               // ends before that, the next level planned gets the errand again.
                               sensitivityMoved_ = true;
                           }});
    if (options_.dieAtLevel == number && !died_) {
        // The one death a player can walk into: the rails of a train level.
        // Elsewhere the ground holds, and the enemies' hits do not outlast the
        // player's health.
        if (GameObject* rails = deadlyRails(world_)) {
            // The level may fail on the way there, as the rails are crossed.
            died_ = true;
            // Set in advance, yet harmless if the player survives: endLevel() prints it only for a
            // failed level, and stuck() replaces it with its own reason.
            level_.failure = "walked onto the rails";
            errands.push_back({"the rails", rails->position(), kInsideAVolume, 30, nullptr});
        } else {
            err_ << "level " << number << " has no rails to walk onto: the player plays it through\n";
        }
    }
    for (BreakBottle* bottle : world_.findObjectsOfType<BreakBottle>()) {
        const Vec3 at = bottle->gameObject().position();
        // The action captures the position rather than the bottle, since it runs many frames
        // later, when the object may no longer exist. The shot is a press that decide() releases
        // at the next frame through heldButton.
        errands.push_back({"the bottle at " + bots::written(at), at, kBottleRange, draw(1, 2), [this, at] {
                               seat_.aimAt(at + Vec3{0, 0.15f, 0});
                               seat_.press("Fire");
                               level_.heldButton = "Fire";
                           }});
    }
    // For places where being there is enough: walk to the middle, stay for the given seconds, do
    // nothing else.
    const auto visit = [&](const GameObject& volume, const char* what, double linger) {
        const Vec3 at = volume.position();
        errands.push_back({std::string(what) + " at " + bots::written(at), at, kInsideAVolume, linger, nullptr});
    };
    for (OpenCloseBOx* box : world_.findObjectsOfType<OpenCloseBOx>()) visit(box->gameObject(), "the box", 1);
    for (SlowMotion* zone : world_.findObjectsOfType<SlowMotion>())
        visit(zone->gameObject(), "the slow-motion zone", 2);
    for (EnableByTrigger* volume : world_.findObjectsOfType<EnableByTrigger>())
        visit(volume->gameObject(), "the volume", draw(2, 4));
    // The final points speak when the bot gets there.
    for (const TutorialTextTrigger* spot : level.gameObject().getComponentsInChildren<TutorialTextTrigger>())
        if (!spot->isFinalPoint && spot->tagObject == "Player")
            visit(spot->gameObject(), "the dialogue spot", draw(1, 2));
    for (const Trainer* lesson : level.gameObject().getComponentsInChildren<Trainer>())
        visit(lesson->gameObject(), "the tutorial's volume", 3);
}

void StoryAutopilot::endLevel(const char* result) {
    // Catches a drop in coins since the last count, before the totals are worked out.
    countSpending();
    // A pickup level counts its collected items; every other level its kills.
    const int counted = level_.countsPickups ? level_.pickupsAtStart - level_.pickupsLeft
                                             : PlayerPrefLevelControllers::GetTotalKills() - level_.killsAtStart;
    // Spending is added back to get what was earned: 100 coins at the start, 130 at the end and 20
    // spent make 50. The widening comes before the subtraction, so int overflow cannot occur.
    const long long earned =
        static_cast<long long>(PlayerPrefLevelControllers::GetCoinsCount()) - level_.coinsAtStart + level_.coinsSpent;
    // Compared as a string, because == on two char pointers would compare addresses.
    const bool failed = std::string(result) == "failed";
    const std::string outcome =
        !failed || level_.failure.empty() ? result : std::string(result) + " (" + level_.failure + ")";
    const float walked = bot_.walked() - level_.walkedAtStart;
    const float ridden = bot_.ridden() - level_.riddenAtStart;
    char numbers[192];
    std::snprintf(numbers, sizeof numbers, "level %2d  %-12s %3d %-7s %7.1f s  ", level_.index + 1,
                  level_.condition.c_str(), counted, level_.countsPickups ? "pickups" : "kills",
                  world_.time().time() - level_.startedAt);
    char after[192];
    std::snprintf(after, sizeof after, "  coins +%lld -%d  hunger %3.0f thirst %3.0f  walked %.0f m, rode %.0f m",
                  earned, level_.coinsSpent, level_.hunger, level_.thirst, walked, ridden);
    // Pads the outcome to nine characters so the columns after it line up: "failed" gets three
    // spaces, "completed" none, and a longer outcome pushes the rest to the right.
    std::string text = numbers + outcome + (outcome.size() < 9 ? std::string(9 - outcome.size(), ' ') : "") + after;
    if (!level_.ride.empty()) text += " (camera " + level_.ride + ")";
    text += "  arrived with " + level_.arrivedWith;
    // A cut scene adds the stored records to the scene's own starting
    // inventory and never saves: show that the store holds them once.
    if (level_.cutScene) text += " (as the cut scene holds it, never saved; stored: " + level_.storedItems + ")";
    // The ordered type keeps the keys in the order written. The count's key is "pickups" or
    // "kills" depending on the level, so a reader must accept either.
    nlohmann::ordered_json object{{"level", level_.index + 1},
                                  {"condition", level_.condition},
                                  {level_.countsPickups ? "pickups" : "kills", counted},
                                  {"gameSeconds", world_.time().time() - level_.startedAt},
                                  {"result", result},
                                  {"coinsEarned", earned},
                                  {"coinsSpent", level_.coinsSpent},
                                  {"hunger", level_.hunger},
                                  {"thirst", level_.thirst},
                                  {"walkedMetres", walked},
                                  {"riddenMetres", ridden},
                                  {"arrivedWith", level_.arrivedWith}};
    if (failed && !level_.failure.empty()) object["failure"] = level_.failure;
    if (!level_.ride.empty()) object["rode"] = level_.ride;
    if (level_.cutScene) object["stored"] = level_.storedItems;
    // A watch with nothing to tell returns an empty string and is left out. The "seen" array comes
    // into being with the first push, so the key is absent when no watch reported.
    for (const auto& m : watches_)
        if (const std::string seen = m->report(); !seen.empty()) {
            text += " | " + seen;
            object["seen"].push_back(seen);
        }
    report_.record(text, object);
    (std::string(result) == "completed" ? completed_ : failed_)++;
    // Marks that no level is running; decide(), observe() and showProgress() return early until
    // beginLevel() sets an index again.
    level_.index = -1;
}

// One frame's input, in order of priority: release the last touch, check the time budget, stand
// still when there is nothing to play, then grenades, errands and finally the bot. A call to
// stuck() throws, so nothing after it runs.
void StoryAutopilot::decide() {
    if (level_.index < 0) return;
    if (!level_.heldButton.empty()) {  // a touch lasts a frame
        seat_.release(level_.heldButton);
        level_.heldButton.clear();
    }
    const double now = world_.time().time();
    if (now - budgetFrom_ > kLevelSeconds) {
        char within[96];
        std::snprintf(within, sizeof within, "stuck, not won within %.0f s of game time: ", kLevelSeconds);
        stuck(within + bot_.account());
    }
    if (level_.cutScene || seat_.levelOver()) {
        seat_.stick(0, 0);
        return;
    }
    // A non-empty ride keeps the camera from being toggled again in the same level.
    if (level_.finalPoint && level_.ride.empty() && seat_.riding()) level_.ride = hud_.toggleCameraMode();
    throwGrenade();
    // True means the errand has used this frame, so the bot must not be ticked a second time.
    if (runErrand()) return;
    if (bot_.tick() == bots::Progress::Failed) stuck("the bot gave up: " + bot_.account());
}

// The errand at the head of the level's list, for this frame; false once there are none.
bool StoryAutopilot::runErrand() {
    if (level_.errands.empty()) return false;
    // A canvas that comes up on the way is read first, as the bot reads one
    // while it plays the level; then the way is taken up again.
    if (dialogue_->canvasUp()) {
        // The bot is switched to winning once per reading. Returning false then lets decide() tick
        // it, which is how the canvas gets read.
        if (!level_.reading) bot_.win();
        level_.reading = true;
        return false;
    }
    const Errand& errand = level_.errands.front();
    const double now = world_.time().time();
    // Negative means not started. An errand first looked at in this frame gets the current time,
    // which also makes the next test true and sends the bot off.
    if (level_.errandSince < 0) level_.errandSince = now;
    // The goal is given once at the start, and again after a reading, because bot_.win() has
    // replaced it. The errand's clock is not restarted, so time spent reading counts towards its
    // limit.
    if (level_.errandSince == now || level_.reading) {
        if (errand.goal) bot_.goTo(*errand.goal, errand.arrival);
        level_.reading = false;
    }
    if (now - level_.errandSince > kErrandSeconds) {
        char within[64];
        std::snprintf(within, sizeof within, " not done within %.0f s of game time: ", kErrandSeconds);
        stuck("stuck on the way to " + errand.what + within + bot_.account());
    }
    // Once the player has arrived, lingerUntil is set and only the waiting is left. Arriving at 40
    // s with a linger of 2 ends the errand in the first frame from 42 s on that has no dialogue
    // panel up.
    if (level_.lingerUntil >= 0) {
        if (now < level_.lingerUntil || dialogue_->panelUp()) return true;
        // The reference errand points into the list and is dead after this line. Both times go
        // back to -1 so that the next errand starts fresh.
        level_.errands.pop_front();
        level_.errandSince = level_.lingerUntil = -1;
        if (level_.errands.empty()) bot_.win();
        return true;
    }
    bool there = !errand.goal;
    // When upkeep() returns true the frame ends here and the walk goes on in a later one. Errands
    // without a goal skip it.
    if (!there && bot_.upkeep()) return true;
    if (!there) {
        const bots::Progress progress = bot_.tick();
        if (progress == bots::Progress::Failed)
            stuck("the bot gave up on the way to " + errand.what + ": " + bot_.account());
        there = progress == bots::Progress::Done;
    }
    if (there) {
        seat_.stick(0, 0);
        // Runs once, since setting lingerUntil sends later frames into the branch above. Errands
        // that are only visits have no action, and calling an empty function would throw.
        if (errand.there) errand.there();
        level_.lingerUntil = now + errand.linger;
    }
    return true;
}

// Two grenades at the first enemies of a kill level, with the HUD's grenade button.
void StoryAutopilot::throwGrenade() {
    if (!grenades_->throwing() || !level_.heldButton.empty()) return;
    const double now = world_.time().time();
    if (now < level_.nextThrowAt) return;
    const auto me = seat_.player();
    if (!me) return;
    bool near = false;
    // One enemy is enough, but it must be both within range on the flat and in sight. An enemy in
    // range behind cover does not count.
    for (const bots::Sighting& enemy : seat_.enemies())
        near = near || (bots::flatDistance(enemy.position, me->position) < kThrowingRange && seat_.inSight(enemy.body));
    const std::string button = grenadeButton(world_);
    if (!near || button.empty()) return;
    grenades_->thrown();
    seat_.press(button);
    level_.heldButton = button;
    // A throw at 50 s allows the next from 51 s on.
    level_.nextThrowAt = now + kThrowGap;
}

// Coins go only at the shop, whose buttons are pressed between frames.
void StoryAutopilot::countSpending() {
    const int coins = PlayerPrefLevelControllers::GetCoinsCount();
    // Only drops count as spending; gains just move the mark. A gain and a drop between two calls
    // would show as their net, which is why this is called on both sides of a frame.
    if (coins < level_.coins) level_.coinsSpent += level_.coins - coins;
    level_.coins = coins;
}

void StoryAutopilot::observe() {
    if (level_.index < 0) return;
    const double now = world_.time().time();
    // After the session has restored what the last level saved.
    if (level_.arrivedWith.empty() && now - level_.startedAt >= 1) {
        level_.arrivedWith = describePlayer();
        level_.storedItems = describeStoredItems();
    }
    for (const auto& w : watches_) w->observe();
    // The latest values are kept every frame because endLevel() usually runs after the next scene
    // has loaded, when the old level's player and controller can no longer be asked. Without
    // vitals or a controller the last values stand.
    if (const auto* vitals = view_.vitals()) {
        level_.hunger = vitals->GetHunger();
        level_.thirst = vitals->GetThirst();
    }
    countSpending();
    if (const auto* level = world_.findObjectOfType<LevelController>()) level_.pickupsLeft = level->itemsToPickCount;
}

// The level's line says where the bot got stuck, and the run ends there.
void StoryAutopilot::stuck(const std::string& how) {
    // Built first, because endLevel() sets the index to -1 and the place would then read "level
    // 0". The failure text must likewise be set before endLevel(), which prints it.
    const std::string place = "level " + std::to_string(level_.index + 1) + " (" + level_.condition + ")";
    seat_.stick(0, 0);
    level_.failure = how;
    endLevel("failed");
    // Leaves the loop for run(), so this method never returns to its caller.
    throw GaveUp(place, how);
}

}  // namespace frost::app
