#include "bots/bot.h"

#include <algorithm>
#include <limits>

namespace frost::app::bots {
namespace {

// How near a goal counts as there; a pickup is walked right over.
constexpr float kArrival = 0.75f;
constexpr float kOverAPickup = 0.3f;
// How far the bot fires from, and how near it closes in on an enemy it cannot hit from there.
constexpr float kFiringRange = 25;
constexpr float kClosingIn = 3;
// Game seconds between shots, as a thumb taps the fire button.
constexpr double kShotGap = 0.6;
// A way at least this long is ridden when a horse stands within reach of a walk.
constexpr float kWorthRiding = 60;
constexpr float kHorseWithin = 30;
constexpr float kMountingDistance = 2.5f;
// The HUD's and the shop's buttons.
constexpr const char* kShopButton = "BuyButton";
constexpr const char* kRoundsButton = "BuyRevolverRounds";
constexpr const char* kCloseShopButton = "CloseShop";
constexpr const char* kFoodButton = "BuyFood";
constexpr const char* kWaterButton = "BuyWater";
// Below this share of a vital's bar the bot goes for food or drink: it has
// the time to walk to what lies within reach before the bar empties.
constexpr float kLowBar = 0.4f;
constexpr float kProvisionsWithin = 80;
// Game seconds between two purchases of provisions, for the bought ones to
// land and be picked up (and a failed purchase not to be pressed again and again).
constexpr double kPurchaseGap = 15;
// What lies this near is picked up between two fights: money from head shots.
constexpr float kPickupsWithin = 30;
// A dialogue's text that stands still this long (real seconds: dialogues
// slow the game) has been typed out and read.
constexpr double kReadingSeconds = 1;
constexpr const char* kDialogueText = "DialogueText";
constexpr const char* kNextButton = "NextButton";
constexpr const char* kEndButton = "EndButton";
constexpr const char* kCloseButton = "CloseButton";

template <typename Near>
std::optional<Sighting> nearestOf(const std::vector<Sighting>& things, Vec3 from, Near keep) {
    std::optional<Sighting> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Sighting& s : things)
        if (const float d = flatDistance(s.position, from); keep(s) && d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    return best;
}

}  // namespace

void Bot::goTo(Vec3 goal, float arrival) {
    task_ = Task::GoTo;
    arrival_ = arrival;
    goal_ = goal;
    horseRefused_ = false;
}

void Bot::kill(const Sighting& enemy) {
    task_ = Task::Kill;
    enemy_ = enemy.id;
    goal_ = enemy.position;
}

void Bot::win() {
    task_ = Task::Win;
    level_ = seat_.currentLevel();
    loads_ = seat_.sceneLoads();
    horseRefused_ = false;
    stepped_.clear();
    read_.clear();
    shownText_.clear();
    nextProvisionAt_ = 0;
}

Progress Bot::tick() {
    measure();
    switch (task_) {
        case Task::None: return Progress::Done;
        case Task::GoTo: return goToward(goal_, arrival_);
        case Task::Kill: {
            const auto enemy = seat_.again(enemy_);
            if (!enemy) {
                steering_.stop();
                return Progress::Done;
            }
            goal_ = enemy->position;
            return fight(*enemy);
        }
        case Task::Win: return playLevel();
    }
    return Progress::Failed;
}

// The distances of the last frame, walked or ridden.
void Bot::measure() {
    const auto me = seat_.player();
    if (!me) {
        lastAt_.reset();
        return;
    }
    if (lastAt_) {
        const float step = flatDistance(*lastAt_, me->position);
        // A jump of more than a horse's gallop in a frame is the level placing the player, not a walk.
        if (step < 5) (seat_.riding() ? ridden_ : walked_) += step;
    }
    lastAt_ = me->position;
}

Progress Bot::goToward(Vec3 goal, float arrival) {
    const auto me = seat_.player();
    if (!me) {
        steering_.stop();
        return Progress::Going;
    }
    if (!seat_.riding() && !horseRefused_ && flatDistance(me->position, goal) >= kWorthRiding) {
        const auto horse = nearestOf(seat_.horses(), me->position,
                                     [&](const Sighting& h) { return flatDistance(h.position, me->position) < kHorseWithin; });
        if (horse && seat_.controlShown("MountButton")) {
            if (!steering_.toward(horse->position, kMountingDistance)) return Progress::Going;
            // The mount button may refuse (the horse too far, or ridden): then the bot walks.
            if (!seat_.pressControl("MountButton") || !seat_.riding()) horseRefused_ = true;
            return Progress::Going;
        }
    }
    return steering_.toward(goal, arrival) ? Progress::Done : Progress::Going;
}

// From where it stands when it sees the enemy within range; else nearer.
Progress Bot::fight(const Sighting& enemy) {
    const auto me = seat_.player();
    if (!me) {
        steering_.stop();
        return Progress::Going;
    }
    if (seat_.roundsLeft() <= 0) {
        // What lies near may be rounds, or a gun: it is picked up before paying for any.
        if (const auto pickup = nearestOf(seat_.pickups(), me->position, [&](const Sighting& s) {
                return flatDistance(s.position, me->position) < kPickupsWithin && !stepped(s);
            })) {
            if (goToward(pickup->position, kOverAPickup) == Progress::Done) stepped_.push_back(pickup->id);
            return Progress::Going;
        }
        steering_.stop();
        return buyRounds(enemy);
    }
    // At the head: it takes fewer rounds, and a head hit makes the enemy drop its reward.
    const Vec3 aim = enemy.head;
    if (flatDistance(me->position, enemy.position) > kFiringRange || !seat_.inSight(aim)) {
        goToward(enemy.position, kClosingIn);
        return Progress::Going;
    }
    steering_.stop();
    if (seat_.gameSeconds() >= nextShotAt_) {
        seat_.aimAt(aim);
        seat_.press("Fire");
        seat_.release("Fire");
        nextShotAt_ = seat_.gameSeconds() + kShotGap;
    }
    return Progress::Going;
}

// Through the shop's buttons, as a player does: the shop button opens it,
// and in a later frame the rounds are bought and the shop closed.
Progress Bot::buyRounds(const Sighting& enemy) {
    if (!seat_.controlShown(kRoundsButton)) {
        if (seat_.pressControl(kShopButton)) return Progress::Going;
    } else if (seat_.pressControl(kRoundsButton) && seat_.roundsLeft() > 0) {
        seat_.pressControl(kCloseShopButton);
        return Progress::Going;
    }
    seat_.pressControl(kCloseShopButton);
    failure_ = "out of rounds, and none to be bought, with " + enemy.name + " at " + written(enemy.position) +
               " still standing";
    return Progress::Failed;
}

// What the level asks, until the next scene comes.
Progress Bot::playLevel() {
    if (seat_.sceneLoads() != loads_) {
        steering_.stop();
        if (seat_.scene() == "MainMenu" || seat_.currentLevel() != level_) return Progress::Done;
        failure_ = "level " + std::to_string(level_ + 1) + " was lost and begins again";
        return Progress::Failed;
    }
    const auto me = seat_.player();
    if (!me || seat_.levelOver()) {
        steering_.stop();
        return Progress::Going;
    }
    const LevelTask task = seat_.levelTask();
    if (task == LevelTask::CutScene) return Progress::Going;
    if (readDialogue() || seeToVitals()) return Progress::Going;
    switch (task) {
        case LevelTask::FinalPoint: {
            const auto point = nearestOf(seat_.finalPoints(), me->position, [](const Sighting&) { return true; });
            goal_ = point->position;
            goToward(goal_, kArrival);
            return Progress::Going;
        }
        case LevelTask::Kills: {
            const auto enemy = nearestOf(seat_.enemies(), me->position, [](const Sighting&) { return true; });
            if (!enemy) {
                // Between waves: what the last ones dropped.
                std::vector<Sighting> near;
                for (const Sighting& s : seat_.pickups())
                    if (flatDistance(s.position, me->position) < kPickupsWithin) near.push_back(s);
                return walkOver(std::move(near), kOverAPickup);
            }
            goal_ = enemy->position;
            return fight(*enemy) == Progress::Failed ? Progress::Failed : Progress::Going;
        }
        case LevelTask::Pickups: {
            // The bomb spots of a level count as its pickups.
            std::vector<Sighting> things = seat_.pickups();
            for (const Sighting& spot : seat_.spots()) things.push_back(spot);
            return walkOver(std::move(things), kOverAPickup);
        }
        case LevelTask::Spots: return walkOver(seat_.spots(), kArrival);
        case LevelTask::CutScene:
        case LevelTask::None: break;
    }
    failure_ = "level " + std::to_string(level_ + 1) + " shows no final point, enemies to kill or pickups to collect";
    return Progress::Failed;
}

// To the nearest of `things` not stepped into yet; with none left, the bot
// waits for the level to play out (a train to roll, a charge to blow, the
// next wave to come).
Progress Bot::walkOver(std::vector<Sighting> things, float arrival) {
    const auto me = seat_.player();
    const auto next = nearestOf(things, me->position, [&](const Sighting& s) { return !stepped(s); });
    if (!next) {
        steering_.stop();
        return Progress::Going;
    }
    goal_ = next->position;
    if (goToward(goal_, arrival) == Progress::Done) stepped_.push_back(next->id);
    return Progress::Going;
}

bool Bot::upkeep() {
    measure();
    if (!seat_.player()) return false;
    const Vec3 goal = goal_;  // the driver's goal stays the one the bot's account names
    const bool busy = seeToVitals();
    goal_ = goal;
    return busy;
}

// A vital's bar running low sends the bot to the nearest food or drink in
// reach, else to the shop for some, which lands at the player's feet.
bool Bot::seeToVitals() {
    const auto me = seat_.player();
    for (const bool drink : {true, false}) {
        if ((drink ? seat_.thirstBar() : seat_.hungerBar()) >= kLowBar) continue;
        const auto provision = nearestOf(drink ? seat_.drinks() : seat_.foods(), me->position, [&](const Sighting& s) {
            return flatDistance(s.position, me->position) < kProvisionsWithin && !stepped(s);
        });
        if (provision) {
            goal_ = provision->position;
            // One that is still there once stepped on is not for the taking (the bot rides, say).
            if (goToward(goal_, kOverAPickup) == Progress::Done) stepped_.push_back(provision->id);
            return true;
        }
        if (seat_.gameSeconds() < nextProvisionAt_) continue;
        steering_.stop();
        // The shop opens in one frame and sells in the next.
        if (!seat_.controlShown(drink ? kWaterButton : kFoodButton)) {
            if (seat_.pressControl(kShopButton)) return true;
        } else {
            seat_.pressControl(drink ? kWaterButton : kFoodButton);
        }
        seat_.pressControl(kCloseShopButton);
        nextProvisionAt_ = seat_.gameSeconds() + kPurchaseGap;
        return true;
    }
    return false;
}

// A dialogue on screen is read as a player reads it: each text once typed
// out, then the next; when the texts come round again, its end button ends
// it (the level, for a dialogue that closes one), or its close button.
bool Bot::readDialogue() {
    const auto shown = seat_.controlShown(kNextButton) ? seat_.text(kDialogueText) : std::nullopt;
    if (!shown) {
        shownText_.clear();
        return false;
    }
    steering_.stop();
    const double now = seat_.realSeconds();
    if (*shown != shownText_) {
        shownText_ = *shown;
        shownSince_ = now;
        return true;
    }
    if (now - shownSince_ < kReadingSeconds) return true;
    if (std::find(read_.begin(), read_.end(), *shown) == read_.end()) {
        read_.push_back(*shown);
        seat_.pressControl(kNextButton);
    } else if (!seat_.pressControl(kEndButton)) {
        seat_.pressControl(kCloseButton);
    }
    shownSince_ = now;
    return true;
}

bool Bot::stepped(const Sighting& thing) const {
    return std::find(stepped_.begin(), stepped_.end(), thing.id) != stepped_.end();
}

std::string Bot::account() const {
    if (!failure_.empty()) return failure_;
    const auto me = seat_.player();
    std::string text = me ? "at " + written(me->position) : std::string("with no living player");
    text += ", goal " + written(goal_) + ", last path";
    const GroundPath& path = steering_.lastPath();
    if (path.corners.empty()) return text + " none";
    for (const Vec3 corner : path.corners) text += " " + written(corner);
    return text + (path.complete ? "" : " (short of the goal)");
}

}  // namespace frost::app::bots
