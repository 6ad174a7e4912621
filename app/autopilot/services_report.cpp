/*
 * Drives one pause in the first level seen, then the main menu, and sums up what the services did.
 * watch() moves a small state machine on by at most one step a call, while visitMenu() steps
 * frames itself and lets noteMenu() gather what was visible after each. write() takes its numbers
 * from the world's log, the ad counts and the analytics events, and adds what noteMenu() gathered,
 * so it belongs after the other two.
 */
#include "autopilot/services_report.h"

#include <cstdio>
#include <ostream>

#include "bots/seat/seat.h"
#include "session/frame_pacer.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics.h"
#include "platform/services/network.h"
#include "platform/ui/raw_image.h"
#include "progress/player_pref_level_controllers.h"
#include "services/ads_calling_manager.h"
#include "services/cross_promo_manager.h"
#include "services/json_parsing.h"

namespace frost::app {
namespace {

// The whole message must equal the text; a line that merely contains it is not counted. Each
// comparison adds 0 or 1.
int logged(const World& world, const std::string& text) {
    int n = 0;
    for (const LogLine& line : world.log().lines()) n += line.message == text;
    return n;
}

}  // namespace

// As a player presses it: only while it is shown and takes presses.
bool ServicesReport::press(const std::string& name) { return bots::Seat(world_).pressControl(name); }

void ServicesReport::watch() {
    if (world_.activeSceneName() != "GamePlay") return;
    if (pause_ == Pause::Waiting) {
        // Zero means no level has been seen yet. The first GamePlay frame fixes the load number
        // and the start time that the wait below is measured against.
        if (pauseLoad_ == 0) {
            pauseLoad_ = world_.sceneLoads();
            levelStartedAt_ = world_.time().time();
        }
        // A level first seen at 10.0 s is paused in the first frame at 13.0 s or later, provided
        // no other scene load has come between. A press that fails leaves the state at Waiting, so
        // the next frame tries again.
        if (world_.sceneLoads() != pauseLoad_ || world_.time().time() - levelStartedAt_ < kPauseAtSeconds) return;
        if (!press("PauseButton")) return;
        // The stored level counts from 0 and the event from 1: level 0 is sent as 1.
        if (auto* ads = world_.findObjectOfType<AdsCallingManager>())
            ads->Onpausepressed(PlayerPrefLevelControllers::GetCurrentLevel() + 1);
        pause_ = Pause::Paused;
        // Unscaled time, so that the second before resuming still passes if the pause menu holds
        // game time still.
        pausedAt_ = world_.time().unscaledTime();
    } else if (pause_ == Pause::Paused && world_.time().unscaledTime() - pausedAt_ >= 1) {
        press("ResumeButton");
        pause_ = Pause::Done;
    }
}

void ServicesReport::noteMenu() {
    if (const auto* promo = world_.findObjectOfType<CrossPromoManager>()) {
        const GameObject* panel = (promo->ispotrate ? promo->PromoBgPotrait : promo->PromoBgLandScape).get();
        // Once seen, the panel stays noted even if it is closed before the visit ends.
        panelShown_ = panelShown_ || (panel && panel->activeInHierarchy());
    }
    if (const auto* icon = world_.findObjectOfType<jsonParsing>()) {
        // Pictures count only while the icon itself is visible. They are kept in a set by source,
        // so one that comes round again adds nothing.
        if (!icon->IconObject || !icon->IconObject->activeInHierarchy()) return;
        for (const auto& image : icon->GameImageArray)
            if (image && image->gameObject().activeInHierarchy() && image->texture)
                iconPictures_.insert(image->texture->source);
    }
}

void ServicesReport::visitMenu(FramePacer& pacer) {
    if (world_.activeSceneName() != "MainMenu") return;
    const double until = world_.time().unscaledTime() + kMenuSeconds;
    const auto* icon = world_.findObjectOfType<jsonParsing>();
    // The target is the smaller of the link count and the rotation length. With no icon it is 0,
    // which an empty set already meets, so only the panel is waited for.
    const std::size_t pictures = icon ? std::min(icon->GameImagesURLs.size(), jsonParsing::kRotation) : 0;
    const Network& net = network(world_);
    // Taken before the first frame, so that the early exit below needs at least one answer
    // received during this visit, not merely old totals that happen to match.
    const int answeredBefore = net.counts().answered;
    // A short link file stops the rotation at its missing line, rightly:
    // the icon then has nothing more to show.
    const auto iconDone = [&] {
        return iconPictures_.size() >= pictures || (icon && !icon->stillChanging());
    };
    while (world_.time().unscaledTime() < until && !(panelShown_ && iconDone())) {
        pacer.step();
        noteMenu();
        // A live server is waited for at the wall clock's pace: once every
        // request has had its answer and the panel is still down (the
        // server failed or is not there), the panel will not come up.
        const Network::Counts& counts = net.counts();
        if (net.webIsLive() && !panelShown_ && counts.answered > answeredBefore && counts.answered == counts.requests)
            break;
    }
}

void ServicesReport::write(std::ostream& out) const {
    const AdNetworks& ads = adNetworks(world_);
    const auto& interstitial = ads.counts(AdFormat::Interstitial);
    const auto& video = ads.counts(AdFormat::Video);
    const auto& bigBanner = ads.counts(AdFormat::BigBanner);
    const int online = logged(world_, "Net available");
    const int offline = logged(world_, "Net no available");
    char line[400];
    std::snprintf(line, sizeof line,
                  "services: %d probes (%d online, %d offline); %d interstitial slots: %d interstitials and %d videos "
                  "shown, %d interstitials requested; small banner %s; big banner shown %d times (with the pause menu and at "
                  "each level's start), %s now\n",
                  online + offline, online, offline, logged(world_, "AdsCallingManager.showAdds"), interstitial.shown,
                  video.shown, interstitial.requested, ads.visible(AdFormat::Banner) > 0 ? "up" : "not up",
                  bigBanner.shown, ads.visible(AdFormat::BigBanner) > 0 ? "up" : "hidden");
    out << line;
    const Analytics& events = analytics(world_);
    out << "analytics: " << events.events().size() << " events (";
    bool first = true;
    for (const char* name : {"mode_1_s", "mode_1_win", "mode_1_fail"}) {
        out << (first ? "" : ", ") << events.count(name) << " " << name;
        first = false;
    }
    // The level number is part of these event names, so they are summed by prefix: one pause in
    // level 1 and one in level 2 make 2.
    int pauses = 0, homes = 0;
    for (const AnalyticsEvent& e : events.events()) {
        pauses += e.name.starts_with("pausepressed__level_");
        homes += e.name.starts_with("back_home__level_");
    }
    out << ", " << pauses << " pausepressed__level_N, " << homes << " back_home__level_N)\n";
    out << "menu: promotion panel " << (panelShown_ ? "shown" : "not shown") << ", more-games icon showed "
        << iconPictures_.size() << " pictures\n";
}

}  // namespace frost::app
