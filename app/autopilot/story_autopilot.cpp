#include "autopilot/story_autopilot.h"

#include <cstdio>
#include <ostream>

#include "condition/player_vitals.h"
#include "autopilot/dialogue_actions.h"
#include "autopilot/grenade_actions.h"
#include "flow/level_controller.h"
#include "session/interrupt.h"
#include "kits/inventory_manager.h"
#include "kits/item_pickup.h"
#include "kits/player_controller.h"
#include "platform/physics/collider.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "world/area_triggers.h"
#include "world/enemy_scripts.h"
#include "world/level_triggers.h"
#include "platform/physics/physics.h"
#include "platform/store/storage.h"
#include "autopilot/train_actions.h"

namespace frost::app {
namespace {

constexpr int kLastLevel = 19;
// Below these the player eats or drinks, and buys rounds.
constexpr float kPeckish = 45;
constexpr int kFewRounds = 3;
// What the autopilot expects to pay; the shop's buttons hold the real prices.
constexpr int kProvisionPrice = 30;
constexpr int kRoundsPrice = 60;
constexpr float kBelowTheWorld = -55;  // inside the catch volume under the landscape

std::string conditionOf(const LevelController* level, const std::vector<std::unique_ptr<LevelMechanics>>& mechanics) {
    if (level == nullptr) return "no controller";
    if (level->dependOnCutScene) return "cut scene";
    if (level->dependOnZombiesKill) return "kills " + std::to_string(level->enemiesToKillCount);
    if (level->dependOnPickups) return "pickups " + std::to_string(level->itemsToPickCount);
    for (const auto& m : mechanics)
        if (std::string condition = m->condition(level->gameObject()); !condition.empty()) return condition;
    return "final point";
}

}  // namespace

StoryAutopilot::StoryAutopilot(World& world, std::ostream& out, std::ostream& err, AutopilotOptions options)
    : world_(world),
      report_(out, err, options.report),
      out_(report_.notes()),
      err_(err),
      options_(options),
      pacer_(world, options.realtime),
      actions_(world),
      hud_(world, actions_),
      menu_(world, pacer_, actions_, report_.notes()),
      random_(options.seed ^ 0x5eedf00dULL) {
    mechanics_.push_back(std::make_unique<DialogueActions>(world, actions_, options.seed));
    mechanics_.push_back(std::make_unique<TrainActions>(world, actions_, options.seed));
    mechanics_.push_back(std::make_unique<GrenadeActions>(world));
}

int StoryAutopilot::run() {
    bool stopped = false;  // by Ctrl-C or SIGTERM, after a whole frame
    std::optional<GaveUp> gaveUp;
    try {
        if (const int failed = playThrough(); failed != 0) return failed;
    } catch (const Interrupted&) {
        stopped = true;
    } catch (const GaveUp& e) {
        err_ << "gave up on " << e.what() << "\n";
        gaveUp = e;
    }
    return summarize(stopped, gaveUp ? &*gaveUp : nullptr);
}

int StoryAutopilot::playThrough() {
    if (!menu_.open(options_.reset) || !menu_.chooseStoredLevel()) {
        err_ << "the main menu cannot be played: no MainMenu scene, no menu, or no card of the stored level\n";
        return 1;
    }
    seenLoads_ = world_.sceneLoads();
    pacer_.patience().begin("the main menu");  // until the card's level starts
    while (!finished_ && !world_.application().quitRequested()) {
        coinsBeforeFrame_ = PlayerPrefLevelControllers::GetCoinsCount();
        pacer_.step();
        if (options_.eachFrame) options_.eachFrame();
        if (Storage::of(world_).failed()) break;  // nothing more would be kept: stop with the summary
        if (world_.sceneLoads() != seenLoads_) {
            seenLoads_ = world_.sceneLoads();
            sceneChanged();
            if (finished_) break;
        }
        act();
        showProgress();
    }
    return 0;
}

int StoryAutopilot::summarize(bool stopped, const GaveUp* gaveUp) {
    const double wallSeconds = pacer_.wallSeconds();
    const bool atMenu = world_.activeSceneName() == "MainMenu";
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
    std::snprintf(line, sizeof line, "played in %.2f s of wall time: %.0fx real time", wallSeconds,
                  wallSeconds > 0 ? world_.time().unscaledTime() / wallSeconds : 0.0);
    report_.speed(line);
    if (stopped) return kInterruptedExit;
    return lastLevelDone_ && atMenu ? 0 : 1;
}

// "level 3 of 20, 125 s of game time, 3000x real time", on a terminal.
void StoryAutopilot::showProgress() {
    if (level_.index < 0) return;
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
    finished_ = true;
}

std::string StoryAutopilot::describeItems(const std::vector<kits::InventoryItem>& items) const {
    const auto* inventory = actions_.inventory();
    std::string out;
    for (const kits::InventoryItem& item : items) {
        const kits::ItemDefinition* d = inventory ? inventory->definition(item.id) : nullptr;
        const std::string name = d ? d->name : "item " + std::to_string(item.id);
        out += (out.empty() ? "" : ", ") + (item.amount == 1 ? name : std::to_string(item.amount) + " " + name);
    }
    return out.empty() ? "no items" : out;
}

std::string StoryAutopilot::describePlayer() const {
    const auto* controller = actions_.controller();
    const auto* inventory = actions_.inventory();
    if (controller == nullptr) return "no player";
    char health[32];
    std::snprintf(health, sizeof health, "%.0f health", controller->health);
    return std::string(health) + "; " + describeItems(inventory ? inventory->items : std::vector<kits::InventoryItem>{});
}

// The inventory records of the store, slot by slot up to the first gap.
std::string StoryAutopilot::describeStoredItems() const {
    std::vector<kits::InventoryItem> items;
    const auto& prefs = frost::prefs(world_);
    for (int n = 0; prefs.hasKey(Constants::ItemIdKey(n)); ++n)
        items.push_back({prefs.getInt(Constants::ItemIdKey(n)), prefs.getInt(Constants::ItemAmountKey(n))});
    return describeItems(items);
}

void StoryAutopilot::beginLevel() {
    LevelController* level = world_.findObjectOfType<LevelController>();
    level_ = LevelRun{};
    level_.index = PlayerPrefLevelControllers::GetCurrentLevel();
    level_.condition = conditionOf(level, mechanics_);
    pacer_.patience().begin("level " + std::to_string(level_.index + 1) + " (" + level_.condition + ")");
    level_.startedAt = world_.time().time();
    level_.killsAtStart = PlayerPrefLevelControllers::GetTotalKills();
    level_.coinsAtStart = PlayerPrefLevelControllers::GetCoinsCount();
    level_.nextActionAt = level_.startedAt + draw(2, 5);
    if (level) {
        level_.countsPickups = level->dependOnPickups && !level->dependOnZombiesKill;
        level_.pickupsAtStart = level_.pickupsLeft = level->itemsToPickCount;
        level_.cutScene = level->dependOnCutScene;
        planLevel(*level);
    }
}

// What a player does in the level: the sights on the way first, then the
// level's own condition.
void StoryAutopilot::planLevel(LevelController& level) {
    std::deque<Goal> withMechanics;  // after the sights; on a cut scene they are only watched
    for (const auto& m : mechanics_) m->plan(level.gameObject(), withMechanics);
    if (level.dependOnCutScene) {  // the player watches
        if (options_.dieAtLevel == level_.index + 1)
            err_ << "level " << level_.index + 1 << " is a cut scene: the player is not there to fall\n";
        return;
    }
    auto& goals = level_.goals;
    for (BreakBottle* bottle : world_.findObjectsOfType<BreakBottle>()) goals.push_back(shoot(bottle->gameObject()));
    for (OpenCloseBOx* box : world_.findObjectsOfType<OpenCloseBOx>()) goals.push_back(lingerIn(box->gameObject(), 1));
    for (SlowMotion* zone : world_.findObjectsOfType<SlowMotion>()) goals.push_back(lingerIn(zone->gameObject(), 2));
    for (EnableByTrigger* volume : world_.findObjectsOfType<EnableByTrigger>())
        goals.push_back(visit(volume->gameObject(), draw(2, 4)));
    goals.insert(goals.end(), withMechanics.begin(), withMechanics.end());
    if (options_.dieAtLevel == level_.index + 1 && !fell_) goals.push_front(fallOutOfTheWorld());
    if (!sensitivityMoved_) goals.push_front(moveSensitivitySlider());
    if (level.dependOnZombiesKill) {
        goals.push_back(fight());
    } else if (level.dependOnPickups) {
        for (kits::ItemPickup* pickup : world_.findObjectsOfType<kits::ItemPickup>())
            if (pickup->getComponent<EnemyDestroyCounter>()) goals.push_back(visit(pickup->gameObject(), draw(2, 5)));
        for (BombCounter* spot : world_.findObjectsOfType<BombCounter>()) goals.push_back(visit(spot->gameObject(), draw(2, 5)));
    } else {
        goals.push_back(rideWithTheCameraToggled());
        for (FinalPointAndOtherConditions* point : world_.findObjectsOfType<FinalPointAndOtherConditions>()) {
            goals.push_back([this] { return Step{true, draw(15, 30)}; });  // the ride there
            goals.push_back(visit(point->gameObject(), 3));
            if (point->horseCondition)
                for (GameObject* companion : world_.findObjectsWithTag("CompanionAI"))
                    goals.push_back(moveCompanion(*companion, point->gameObject()));
        }
    }
}

void StoryAutopilot::endLevel(const char* result) {
    // A pickup level counts its collected items; every other level its kills.
    const int counted = level_.countsPickups ? level_.pickupsAtStart - level_.pickupsLeft
                                             : PlayerPrefLevelControllers::GetTotalKills() - level_.killsAtStart;
    const long long earned =
        static_cast<long long>(PlayerPrefLevelControllers::GetCoinsCount()) - level_.coinsAtStart + level_.coinsSpent;
    const std::string outcome = level_.failure.empty() ? result : std::string(result) + " (" + level_.failure + ")";
    char line[192];
    std::snprintf(line, sizeof line,
                  "level %2d  %-12s %3d %-7s %7.1f s  %-9s  coins +%lld -%d  hunger %3.0f thirst %3.0f", level_.index + 1,
                  level_.condition.c_str(), counted, level_.countsPickups ? "pickups" : "kills",
                  world_.time().time() - level_.startedAt, outcome.c_str(), earned, level_.coinsSpent, level_.hunger,
                  level_.thirst);
    std::string text = line;
    if (!level_.ride.empty()) text += "  rode (camera " + level_.ride + ")";
    text += "  arrived with " + level_.arrivedWith;
    // A cut scene adds the stored records to the scene's own starting
    // inventory and never saves: show that the store holds them once.
    if (level_.cutScene) text += " (as the cut scene holds it, never saved; stored: " + level_.storedItems + ")";
    nlohmann::ordered_json object{{"level", level_.index + 1},
                                  {"condition", level_.condition},
                                  {level_.countsPickups ? "pickups" : "kills", counted},
                                  {"gameSeconds", world_.time().time() - level_.startedAt},
                                  {"result", result},
                                  {"coinsEarned", earned},
                                  {"coinsSpent", level_.coinsSpent},
                                  {"hunger", level_.hunger},
                                  {"thirst", level_.thirst},
                                  {"arrivedWith", level_.arrivedWith}};
    if (!level_.failure.empty()) object["failure"] = level_.failure;
    if (!level_.ride.empty()) object["rode"] = level_.ride;
    if (level_.cutScene) object["stored"] = level_.storedItems;
    for (const auto& m : mechanics_)
        if (const std::string seen = m->report(); !seen.empty()) {
            text += " | " + seen;
            object["seen"].push_back(seen);
        }
    report_.record(text, object);
    (std::string(result) == "completed" ? completed_ : failed_)++;
    level_.index = -1;
}

void StoryAutopilot::act() {
    if (level_.index < 0) return;
    const double now = world_.time().time();
    // After the session has restored what the last level saved.
    if (level_.arrivedWith.empty() && now - level_.startedAt >= 1) {
        level_.arrivedWith = describePlayer();
        level_.storedItems = describeStoredItems();
    }
    for (const auto& m : mechanics_) m->observe();
    if (const auto* vitals = actions_.vitals()) {
        level_.hunger = vitals->GetHunger();
        level_.thirst = vitals->GetThirst();
    }
    const LevelController* level = world_.findObjectOfType<LevelController>();
    if (level) level_.pickupsLeft = level->itemsToPickCount;
    if (now < level_.nextActionAt) return;
    if (level == nullptr || level->ended() || level->dependOnCutScene) return;
    bool reading = false;  // a player reading a dialogue neither shops nor wanders off
    for (const auto& m : mechanics_) reading = reading || m->holdsThePlayer();
    if (const auto step = reading ? std::nullopt : upkeep()) {
        level_.nextActionAt = now + step->waitSeconds;
        return;
    }
    if (level_.goals.empty()) return;
    const Step step = level_.goals.front()();
    if (step.done) level_.goals.pop_front();
    level_.nextActionAt = now + step.waitSeconds;
}

// What a player sees to between the level's goals: what lies close by is
// picked up, hunger and thirst are seen to, and rounds bought when few.
std::optional<StoryAutopilot::Step> StoryAutopilot::upkeep() {
    auto* vitals = actions_.vitals();
    if (vitals == nullptr) return std::nullopt;
    if (const auto near = actions_.pickupsNear(40); !near.empty()) {
        actions_.moveTo(near.front()->position());
        return Step{false, 0.3};
    }
    std::string purchase;
    for (const bool drink : {true, false}) {
        if ((drink ? vitals->GetThirst() : vitals->GetHunger()) >= kPeckish) continue;
        if (GameObject* provision = actions_.nearestProvision(drink, 80)) {
            actions_.moveTo(provision->position());
            return Step{false, 0.5};
        }
        if (purchase.empty() && PlayerPrefLevelControllers::GetCoinsCount() >= kProvisionPrice)
            purchase = drink ? "BuyWater" : "BuyFood";
    }
    if (purchase.empty() && actions_.roundsLeft() < kFewRounds && actions_.nearestEnemy(60) &&
        PlayerPrefLevelControllers::GetCoinsCount() >= kRoundsPrice)
        purchase = "BuyRevolverRounds";
    if (purchase.empty()) return std::nullopt;
    if (!actions_.shopOpen()) {
        actions_.openShop();
        return Step{false, 0};
    }
    level_.coinsSpent += actions_.buy(purchase);
    return Step{false, 0.5};
}

StoryAutopilot::Goal StoryAutopilot::visit(GameObject& target, double gapSeconds) {
    return [this, at = Ref<GameObject>(&target), gapSeconds] {
        if (at) actions_.moveTo(at->position());
        return Step{true, gapSeconds};
    };
}

StoryAutopilot::Goal StoryAutopilot::lingerIn(GameObject& zone, double seconds) {
    return [this, at = Ref<GameObject>(&zone), seconds, inside = false, back = Vec3{}]() mutable {
        GameObject* p = actions_.player();
        if (!p || !at) return Step{true, 0};
        if (!inside) {
            inside = true;
            back = p->position();
            p->setPosition(at->position());
            return Step{false, seconds};
        }
        p->setPosition(back);
        return Step{true, draw(1, 3)};
    };
}

// As the kit's projectile does: a line from the gun to the target, and the
// bottle-breaking action on a "Bottle" it meets.
StoryAutopilot::Goal StoryAutopilot::shoot(GameObject& bottle) {
    return [this, target = Ref<GameObject>(&bottle)] {
        GameObject* p = actions_.player();
        if (!p || !target) return Step{true, 0};
        p->setPosition(target->position() + Vec3{0, -1, -4});
        const Vec3 muzzle = p->position() + Vec3{0, 1.5f, 0};
        const Vec3 aim = target->position() + Vec3{0, 0.15f, 0};
        const auto hit = Physics::of(world_).linecast(muzzle, aim + (aim - muzzle) * 0.1f);
        if (hit && hit->collider->gameObject().tag() == "Bottle")
            if (auto* breakable = hit->collider->gameObject().getComponent<BreakBottle>()) breakable->CallBreakBottle();
        return Step{true, draw(1, 2)};
    };
}

StoryAutopilot::Goal StoryAutopilot::moveCompanion(GameObject& companion, GameObject& target) {
    return [who = Ref<GameObject>(&companion), at = Ref<GameObject>(&target)] {
        if (who && at) who->setPosition(at->position());
        return Step{true, 2};
    };
}

// Shoots the nearest enemy, at the head one time in two, until the level has
// ended; with no rounds left, the knife.
StoryAutopilot::Goal StoryAutopilot::fight() {
    return [this] {
        GameObject* enemy = actions_.nearestEnemy(60);
        if (enemy == nullptr) return Step{false, 1};
        if (actions_.roundsLeft() > 0 && actions_.shoot(*enemy, random_.range(0, 2) == 0))
            return Step{false, draw(0.6f, 1.5f)};
        actions_.stab(*enemy);
        return Step{false, draw(0.8f, 1.6f)};
    };
}

StoryAutopilot::Goal StoryAutopilot::rideWithTheCameraToggled() {
    return [this] {
        level_.ride = hud_.rideWithTheCameraToggled();
        return Step{true, draw(1, 2)};
    };
}

StoryAutopilot::Goal StoryAutopilot::moveSensitivitySlider() {
    return [this] {
        constexpr float kSensitivity = 3.5f;
        out_ << "settings panel: the horizontal sensitivity slider " << hud_.moveHorizontalSensitivity(kSensitivity)
             << "\n";
        sensitivityMoved_ = true;
        return Step{true, draw(1, 2)};
    };
}

// Where the level's own mechanics can fail it (the rails of a train level),
// through them; elsewhere by a fall out of the world.
StoryAutopilot::Goal StoryAutopilot::fallOutOfTheWorld() {
    for (const auto& m : mechanics_) {
        std::string how;
        if (Goal die = m->death(how))
            return [this, die, how] {
                fell_ = true;
                level_.failure = how;
                return die();
            };
    }
    return [this] {
        if (GameObject* p = actions_.player()) {
            const Vec3 at = p->position();
            p->setPosition({at.x, kBelowTheWorld, at.z});
            fell_ = true;
            level_.failure = "fell out of the world";
        }
        return Step{true, 30};
    };
}

}  // namespace frost::app
