/*
 * Plays one free-play session from the main menu to the main menu and reports each event on the
 * way. run() wraps playThrough() and turns an interruption or a GaveUp into a summary and an exit
 * code. playThrough() goes through fixed stages that depend on each other: the tour, a fight that
 * may bring in coins, a death and paid revival, spending what is left, then a second death whose
 * revival should be refused. The helpers advance the game through the one pacer, so limits are in
 * game time. Coins are read from the saved count, before and after an action, to tell what it
 * brought or cost.
 */
#include "autopilot/free_play_autopilot.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "autopilot/free_play_tour.h"

#include "flow/game_play_hud.h"
#include "flow/player_references.h"
#include "bots/steering.h"
#include "kits/player_controller.h"
#include "world/ai_group.h"
#include "progress/player_pref_level_controllers.h"
#include "session/interrupt.h"

namespace frost::app {
namespace {
constexpr int kRevivalPrice = 750;  // the revive button's price in the free-play scene
constexpr float kSightRange = 40;   // enemies this near are fought
// How long the enemies are given to kill a player who stands still.
constexpr double kKillingSeconds = 600;
// The arrival distance die() asks for when it walks up to the nearest enemy.
constexpr float kAmongThem = 2;
}  // namespace

// Members are built in the order the header declares them: the seat must stay before the bot, and
// the pacer, seat and report before the menu, because the later ones are handed the earlier ones.
FreePlayAutopilot::FreePlayAutopilot(World& world, std::ostream& out, std::ostream& err, bool realtime, bool reset,
                                     ReportOptions report)
    : world_(world),
      report_(out, err, report),
      err_(err),
      pacer_(world, realtime),
      seat_(world),
      bot_(seat_),
      view_(world),
      menu_(world, pacer_, seat_, report_.notes()),
      reset_(reset) {}

// The condition is tested before the clock, so one that already holds costs no frame and gives
// true. False means the time ran out first.
bool FreePlayAutopilot::waitUntil(const std::function<bool()>& done, double gameSeconds) {
    const double until = world_.time().time() + gameSeconds;
    while (!done()) {
        if (world_.time().time() > until) return false;
        pacer_.step();
    }
    return true;
}

// The condition never holds, so the wait always runs its full length and its result says nothing.
void FreePlayAutopilot::play(double gameSeconds) {
    waitUntil([] { return false; }, gameSeconds);
}

int FreePlayAutopilot::roam(double gameSeconds) {
    // Only the first group is headed for. If the scene has none, the bot gets its first order from
    // here when an enemy comes near.
    const auto groups = world_.findObjectsOfType<AIGroup>();
    if (!groups.empty()) bot_.goTo(groups.front()->gameObject().position());
    const double until = world_.time().time() + gameSeconds;
    bool fighting = false;
    int picked = 0;  // the coins that came in: the shop's food takes some meanwhile
    while (world_.time().time() < until) {
        // Taken anew for every frame, so that only rises are summed. Going from 100 to 95 for food
        // and then to 105 counts as 10 picked up, where the plain difference would give 5.
        const int coins = PlayerPrefLevelControllers::GetCoinsCount();
        const auto me = seat_.player();
        if (!fighting && me)
            for (const bots::Sighting& enemy : seat_.enemies())
                if (bots::flatDistance(enemy.position, me->position) < kSightRange) {
                    // The first enemy listed within range is taken, not the nearest, and unlike in
                    // walkTo it need not be in sight.
                    bot_.kill(enemy);
                    fighting = true;
                    break;
                }
        // Done: the enemy is down, or the group's place reached; the next one is looked for.
        if (!fighting && bot_.upkeep()) {
            // Upkeep has used this frame, so the bot is not ticked, but the game still has to
            // advance and the coins be counted.
            pacer_.step();
            picked += std::max(0, PlayerPrefLevelControllers::GetCoinsCount() - coins);
            continue;
        }
        // A failed fight is dropped just like a won one, so roaming goes on to the next enemy
        // instead of giving up.
        if (bot_.tick() != bots::Progress::Going) fighting = false;
        pacer_.step();
        picked += std::max(0, PlayerPrefLevelControllers::GetCoinsCount() - coins);
    }
    seat_.stick(0, 0);
    return picked;
}

// The player goes among the enemies and stands there, the gun quiet, until
// their hits bring its health to 0 and the death panel shows.
bool FreePlayAutopilot::die(const char* what) {
    auto* hud = world_.findObjectOfType<GamePlayHud>();
    if (!view_.controller() || !hud || !hud->freePlayModeLevelFail) {
        err_ << "free play: the scene has no player or no death panel\n";
        return false;
    }
    // Asks the panel itself each time, so the loop ends on the frame after which it shows.
    const auto dead = [&] { return hud->freePlayModeLevelFail->activeSelf(); };
    const double until = world_.time().time() + kKillingSeconds;
    while (!dead() && world_.time().time() < until) {
        const auto me = seat_.player();
        const auto enemies = seat_.enemies();
        if (me && !enemies.empty()) {
            // Chosen again every frame, because the enemies move. min_element on an empty list
            // would give an end iterator that cannot be read, hence the test above.
            const auto nearest = std::min_element(enemies.begin(), enemies.end(), [&](const auto& a, const auto& b) {
                return bots::flatDistance(a.position, me->position) < bots::flatDistance(b.position, me->position);
            });
            // Only a walking order is given, never a kill, and upkeep is not called here as it is
            // in roam().
            bot_.goTo(nearest->position, kAmongThem);
            bot_.tick();
        } else {
            seat_.stick(0, 0);
        }
        pacer_.step();
    }
    seat_.stick(0, 0);
    // The panel is asked once more rather than the clock, as the death may fall on the very last
    // frame.
    if (!dead()) {
        err_ << "free play: the enemies did not kill the player within " << kKillingSeconds << " s of game time\n";
        return false;
    }
    report_.record(std::string(what) + ": the death panel shows " + hud->sessionKillsFailed->text +
                       " kills this session, " + hud->totalKillsFailed->text + " in all, " +
                       hud->sessionTimeFailed->text,
                   {{"event", what},
                    {"sessionKills", hud->sessionKillsFailed->text},
                    {"totalKills", hud->totalKillsFailed->text},
                    {"sessionTime", hud->sessionTimeFailed->text}});
    return true;
}

// The shop button opens the shop (and pauses the game); in the next frame
// the purchase is pressed and the shop closed.
int FreePlayAutopilot::buy(const char* button) {
    // Returning 0 when the shop does not open also ends the caller's buying loop.
    if (!seat_.pressControl("BuyButton")) return 0;
    pacer_.step();
    // What was paid is measured, not assumed: a purchase that did not go through leaves the count
    // as it was and gives 0.
    const int before = PlayerPrefLevelControllers::GetCoinsCount();
    seat_.pressControl(button);
    seat_.pressControl("CloseShop");
    return before - PlayerPrefLevelControllers::GetCoinsCount();
}

bool FreePlayAutopilot::press(const char* button) {
    if (!seat_.pressControl(button)) {
        err_ << "free play: cannot press " << button << "\n";
        return false;
    }
    // One frame passes before the caller looks at what the button did.
    pacer_.step();
    return true;
}

int FreePlayAutopilot::run() {
    // Writes the closing summary of a run that was cut short. The keys in `more` are merged into
    // the common ones, and replace those of the same name.
    const auto stop = [this](const char* how, nlohmann::ordered_json more = nlohmann::ordered_json::object()) {
        nlohmann::ordered_json object{{"freePlay", how},
                                      {"coins", PlayerPrefLevelControllers::GetCoinsCount()},
                                      {"scene", world_.activeSceneName()}};
        object.update(more);
        report_.summary("free play " + std::string(how) + ": " +
                            std::to_string(PlayerPrefLevelControllers::GetCoinsCount()) + " coins; now in " +
                            world_.activeSceneName(),
                        object);
    };
    try {
        return playThrough();
    } catch (const Interrupted&) {
        // The scene and coins in the summary are those at the moment of the stop, since nothing is
        // stepped after the exception.
        stop("interrupted");
        return kInterruptedExit;
    } catch (const GaveUp& e) {
        err_ << "gave up on " << e.what() << "\n";
        stop("stopped", {{"gaveUp", {{"at", e.place()}, {"why", e.why()}}}});
        return 1;
    }
}

int FreePlayAutopilot::playThrough() {
    if (!menu_.open(reset_) || !menu_.enterFreeRoam()) {
        err_ << "free play: the main menu's free-roam button did not lead to free play\n";
        return 1;
    }
    pacer_.patience().begin("free play");
    // Looked up only now, once the menu has led into the free-play scene where these objects live.
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    const auto* hud = world_.findObjectOfType<GamePlayHud>();
    if (!registry || !registry->player || !hud || !hud->wastedText) {
        err_ << "free play: the scene has no player or no revival panel\n";
        return 1;
    }
    const frost::Vec3 at = registry->player->position();
    std::ostringstream started;
    started << "free play: started at (" << at.x << ", " << at.y << ", " << at.z << ") with "
            << PlayerPrefLevelControllers::GetCoinsCount() << " coins";
    report_.record(started.str(), {{"event", "started"},
                                   {"position", {at.x, at.y, at.z}},
                                   {"coins", PlayerPrefLevelControllers::GetCoinsCount()}});
    // Comes before the fights, while the player has not yet been killed. If a walk in it gives up,
    // the exception goes through to run() and ends the whole session.
    FreePlayTour(world_, pacer_, seat_, bot_, report_.notes()).run();

    const int picked = roam(30);
    report_.record("fought: " + std::to_string(picked) + " coins picked up",
                   {{"event", "fought"}, {"coinsPickedUp", picked}});
    if (!die("died")) return 1;
    if (!press("ReviveButton")) return 1;
    // The death panel having gone is what counts as a revival, whatever the coins say.
    const bool revived = !hud->freePlayModeLevelFail->activeSelf();
    report_.record(
        std::string(revived ? "revived" : "not revived") + ": " +
            std::to_string(PlayerPrefLevelControllers::GetCoinsCount()) + " coins left",
        {{"event", revived ? "revived" : "not revived"}, {"coins", PlayerPrefLevelControllers::GetCoinsCount()}});

    // What is left goes on dynamite, so that the next revival cannot be paid.
    int spent = 0;
    // Ends once less than a revival's price is left. With 1000 coins and purchases of 100, the
    // third leaves 700 and the loop stops. A purchase that costs nothing ends it too, and 20 tries
    // are the limit, so it cannot run on for ever.
    for (int tries = 0; tries < 20 && PlayerPrefLevelControllers::GetCoinsCount() >= kRevivalPrice; ++tries) {
        const int paid = buy("BuyDynamite");
        if (paid <= 0) break;
        spent += paid;
    }
    if (spent > 0)
        report_.record("spent " + std::to_string(spent) + " coins on dynamite",
                       {{"event", "spent"}, {"coinsSpent", spent}, {"on", "dynamite"}});
    play(20);
    if (!die("died again")) return 1;
    if (!press("ReviveButton")) return 1;
    // This is a reference into the label, so it must be used up before NoButton leaves the scene.
    // Only the plain bool is needed after that.
    const std::string& refusal = hud->wastedText->getComponent<TextLabel>()->text;
    const bool refused = refusal == GamePlayHud::kNotEnoughCoins;
    report_.record("the revival was " + std::string(refused ? "refused" : "not refused") + ": \"" + refusal +
                       "\" with " + std::to_string(PlayerPrefLevelControllers::GetCoinsCount()) + " coins",
                   {{"event", refused ? "revival refused" : "revival not refused"},
                    {"message", refusal},
                    {"coins", PlayerPrefLevelControllers::GetCoinsCount()}});

    if (!press("NoButton")) return 1;
    // The result is not needed, because the scene's name is checked again below.
    waitUntil([&] { return world_.activeSceneName() == "MainMenu"; }, 5);
    // Reaching the menu is not enough: the first revival must have worked and the second been
    // refused for want of coins.
    const bool passed = revived && refused && world_.activeSceneName() == "MainMenu";
    report_.summary("declined: now in " + world_.activeSceneName(),
                    {{"freePlay", passed ? "complete" : "stopped"},
                     {"coins", PlayerPrefLevelControllers::GetCoinsCount()},
                     {"scene", world_.activeSceneName()}});
    return passed ? 0 : 1;
}

}  // namespace frost::app
