#include "autopilot/free_play_autopilot.h"

#include <ostream>
#include <sstream>

#include "autopilot/free_play_tour.h"

#include "flow/game_play_hud.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "world/ai_group.h"
#include "progress/player_pref_level_controllers.h"
#include "session/interrupt.h"

namespace frost::app {
namespace {
constexpr int kRevivalPrice = 750;  // the revive button's price in the free-play scene
}

FreePlayAutopilot::FreePlayAutopilot(World& world, std::ostream& out, std::ostream& err, bool realtime, bool reset,
                                     ReportOptions report)
    : world_(world),
      report_(out, err, report),
      err_(err),
      pacer_(world, realtime),
      actions_(world),
      menu_(world, pacer_, actions_, report_.notes()),
      reset_(reset) {}

bool FreePlayAutopilot::waitUntil(const std::function<bool()>& done, double gameSeconds) {
    const double until = world_.time().time() + gameSeconds;
    while (!done()) {
        if (world_.time().time() > until) return false;
        pacer_.step();
    }
    return true;
}

void FreePlayAutopilot::play(double gameSeconds) {
    waitUntil([] { return false; }, gameSeconds);
}

void FreePlayAutopilot::roam(double gameSeconds) {
    const auto groups = world_.findObjectsOfType<AIGroup>();
    if (!groups.empty()) actions_.moveTo(groups.front()->gameObject().position() + frost::Vec3{6, 0, 0});
    const double until = world_.time().time() + gameSeconds;
    double nextShot = world_.time().time() + 3;
    bool head = false;
    while (world_.time().time() < until) {
        pacer_.step();
        if (world_.time().time() < nextShot) continue;
        nextShot = world_.time().time() + 1;
        if (GameObject* enemy = actions_.nearestEnemy(40)) {
            if (!actions_.shoot(*enemy, head = !head)) actions_.stab(*enemy);
        } else if (const auto drops = actions_.pickupsNear(40); !drops.empty()) {
            actions_.moveTo(drops.front()->position());
        }
    }
}

// Health to 0: the player controller's death event shows the death panel.
bool FreePlayAutopilot::die(const char* what) {
    auto* registry = world_.findObjectOfType<PlayerReferences>();
    auto* controller = registry && registry->player ? registry->player->getComponent<kits::PlayerController>() : nullptr;
    auto* hud = world_.findObjectOfType<GamePlayHud>();
    if (!controller || !hud || !hud->freePlayModeLevelFail) {
        err_ << "free play: the scene has no player or no death panel\n";
        return false;
    }
    controller->SetHealth(0);
    pacer_.step();
    report_.record(std::string(what) + ": the death panel shows " + hud->sessionKillsFailed->text +
                       " kills this session, " + hud->totalKillsFailed->text + " in all, " +
                       hud->sessionTimeFailed->text,
                   {{"event", what},
                    {"sessionKills", hud->sessionKillsFailed->text},
                    {"totalKills", hud->totalKillsFailed->text},
                    {"sessionTime", hud->sessionTimeFailed->text}});
    return hud->freePlayModeLevelFail->activeSelf();
}

bool FreePlayAutopilot::press(const char* button) {
    if (!actions_.press(button)) {
        err_ << "free play: cannot press " << button << "\n";
        return false;
    }
    pacer_.step();
    return true;
}

int FreePlayAutopilot::run() {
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
    const int coinsBefore = PlayerPrefLevelControllers::GetCoinsCount();
    FreePlayTour(world_, pacer_, actions_, report_.notes()).run();

    roam(30);
    const int picked = PlayerPrefLevelControllers::GetCoinsCount() - coinsBefore;
    report_.record("fought: " + std::to_string(picked) + " coins picked up",
                   {{"event", "fought"}, {"coinsPickedUp", picked}});
    if (!die("died")) return 1;
    if (!press("ReviveButton")) return 1;
    const bool revived = !hud->freePlayModeLevelFail->activeSelf();
    report_.record(
        std::string(revived ? "revived" : "not revived") + ": " +
            std::to_string(PlayerPrefLevelControllers::GetCoinsCount()) + " coins left",
        {{"event", revived ? "revived" : "not revived"}, {"coins", PlayerPrefLevelControllers::GetCoinsCount()}});

    // What is left goes on dynamite, so that the next revival cannot be paid.
    int spent = 0;
    for (int tries = 0; tries < 20 && PlayerPrefLevelControllers::GetCoinsCount() >= kRevivalPrice; ++tries) {
        actions_.openShop();
        pacer_.step();
        const int paid = actions_.buy("BuyDynamite");
        if (paid <= 0) break;
        spent += paid;
    }
    if (spent > 0)
        report_.record("spent " + std::to_string(spent) + " coins on dynamite",
                       {{"event", "spent"}, {"coinsSpent", spent}, {"on", "dynamite"}});
    play(20);
    if (!die("died again")) return 1;
    if (!press("ReviveButton")) return 1;
    const std::string& refusal = hud->wastedText->getComponent<TextLabel>()->text;
    const bool refused = refusal == GamePlayHud::kNotEnoughCoins;
    report_.record("the revival was " + std::string(refused ? "refused" : "not refused") + ": \"" + refusal +
                       "\" with " + std::to_string(PlayerPrefLevelControllers::GetCoinsCount()) + " coins",
                   {{"event", refused ? "revival refused" : "revival not refused"},
                    {"message", refusal},
                    {"coins", PlayerPrefLevelControllers::GetCoinsCount()}});

    if (!press("NoButton")) return 1;
    waitUntil([&] { return world_.activeSceneName() == "MainMenu"; }, 5);
    const bool passed = revived && refused && world_.activeSceneName() == "MainMenu";
    report_.summary("declined: now in " + world_.activeSceneName(),
                    {{"freePlay", passed ? "complete" : "stopped"},
                     {"coins", PlayerPrefLevelControllers::GetCoinsCount()},
                     {"scene", world_.activeSceneName()}});
    return passed ? 0 : 1;
}

}  // namespace frost::app
