/*
 * Keeps a connection probe loop going and answers the game's ad and analytics requests beside it.
 * Start makes the first call of CheckInterNetSTV, whose probe answers into action; action records
 * the result in GlobalPingFlag, requests ads when online and schedules the next probe. showAdds
 * lets addnum pick PrimaryPriority or VideoPriority, and both read that flag. The wrappers are
 * tested before use, so a facade with one missing skips that part and carries on.
 */
#include "services/ads_calling_manager.h"

#include <string>

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "services/analytics_handler.h"
#include "services/big_bannermanager.h"
#include "services/connectivity_check.h"
#include "services/primary_ads_manager.h"
#include "services/primary_rewarded_ads.h"
#include "services/video_ads.h"

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& AdsCallingManager::typeInfo() {
    static const TypeInfo type = TypeBuilder<AdsCallingManager>("AdsCallingManager")
                                     .field("primaryAds", &AdsCallingManager::primaryAds)
                                     .field("bigBannermanager", &AdsCallingManager::bigBannermanager)
                                     .field("videoAds", &AdsCallingManager::videoAds)
                                     .field("analytics", &AdsCallingManager::analytics)
                                     .field("primaryRewardedAds", &AdsCallingManager::primaryRewardedAds)
                                     .field("addnum", &AdsCallingManager::addnum)
                                     .field("cic", &AdsCallingManager::cic)
                                     .field("GlobalPingFlag", &AdsCallingManager::GlobalPingFlag)
                                     .field("isloading", &AdsCallingManager::isloading)
                                     .operation("showAdds", &AdsCallingManager::showAdds)
                                     .operation("ShowBigBanner", &AdsCallingManager::ShowBigBanner)
                                     .operation("HideBigBanner", &AdsCallingManager::HideBigBanner)
                                     .operation("DestoryBigBanner", &AdsCallingManager::DestoryBigBanner)
                                     .operation("ShowRewardedAd", &AdsCallingManager::ShowRewardedAd)
                                     .operation("LevelStart", &AdsCallingManager::LevelStart)
                                     .operation("LevelWinAnalytics", &AdsCallingManager::LevelWinAnalytics)
                                     .operation("LevelFailAnalytics", &AdsCallingManager::LevelFailAnalytics)
                                     .operation("backToHome", &AdsCallingManager::backToHome)
                                     .operation("Onpausepressed", &AdsCallingManager::Onpausepressed)
                                     .operation("CheckInterNetSTV", &AdsCallingManager::CheckInterNetSTV)
                                     .operation("action", &AdsCallingManager::action)
                                     .operation("PrimaryPriority", &AdsCallingManager::PrimaryPriority)
                                     .operation("VideoPriority", &AdsCallingManager::VideoPriority)
                                     .build();
    return type;
}

namespace {
// Every request of the flow is written to the log as it comes, with its level number.
void note(frost::Component& c, const std::string& request) { c.world().log().info("AdsCallingManager." + request); }
// With "LevelStart" and 3 this gives "LevelStart(3)", which note logs as
// "AdsCallingManager.LevelStart(3)".
std::string withLevel(const char* name, int level) { return std::string(name) + "(" + std::to_string(level) + ")"; }
}  // namespace

void AdsCallingManager::OnCreate() {
    frost::keepFirstInstance(*this);
    // Looked up after keepFirstInstance, so that this instance can already be on record. The
    // record is asked by this class's own typeInfo, which is what the downcast relies on.
    AdsInstance = static_cast<AdsCallingManager*>(frost::FirstInstances::of(world()).first(typeInfo()));
}

void AdsCallingManager::Start() { CheckInterNetSTV(); }

void AdsCallingManager::CheckInterNetSTV() {
    // action is the one place that schedules another probe, so returning here ends the loop:
    // GlobalPingFlag keeps its value and no ads are requested from action.
    if (!cic) {
        world().log().warning("AdsCallingManager: no ConnectivityCheck in cic; the connection is never probed");
        return;
    }
    // The answer comes later, when the facade may be gone. The captured Ref then tests false and
    // the answer is dropped, where a raw pointer would dangle.
    cic->CheckInternetConnection([self = frost::Ref<AdsCallingManager>(this)](bool online, int ping) {
        if (self) self->action(online, ping);
    });
}

// Each request is guarded by a flag on its wrapper. The first online answer therefore makes the
// requests, and the next one finds the flags set and does not repeat them.
void AdsCallingManager::action(bool flag, int /*ping*/) {
    if (flag) {
        GlobalPingFlag = true;
        if (primaryAds && !primaryAds->isINterstitalrequested) {
            primaryAds->LoadInterstitial();
            primaryAds->isINterstitalrequested = true;
        }
        if (primaryAds && !primaryAds->isbannerenabled) {
            primaryAds->RequestBanner();
            primaryAds->isbannerenabled = true;
        }
        // This flag is only read here, not set: initializeVideoAdsSDK is called again at each
        // online answer until isinitialized reads true.
        if (videoAds && !videoAds->isinitialized) videoAds->initializeVideoAdsSDK();
        if (bigBannermanager && !bigBannermanager->havebigbanner) {
            // The flag goes up after the call, because RequestBigBanner returns at once when
            // havebigbanner is already true.
            bigBannermanager->RequestBigBanner();
            bigBannermanager->havebigbanner = true;
        }
        world().log().info("Net available");
    } else {
        world().log().info("Net no available");
        // Ads already loaded stay usable offline, since both priority methods also ask the
        // wrappers what they hold.
        GlobalPingFlag = false;
    }
    // Reached from both branches, so a failed probe is retried too. The wait starts at the answer,
    // not at the probe: with a one-second time-out, an unanswered probe puts about 11 s between
    // two starts.
    invoke("CheckInterNetSTV", kProbeInterval);
}

void AdsCallingManager::showAdds() {
    note(*this, "showAdds");
    // The turn passes even when nothing could be shown. From 0 the calls go primary, video,
    // primary; a starting value of 5 would go to video and then fall back to 0.
    if (addnum == 0) {
        PrimaryPriority();
        addnum = 1;
    } else {
        VideoPriority();
        addnum = 0;
    }
}

// Shows a loaded interstitial even when the last probe failed. When online without one, a video
// takes the slot if there is one, and an interstitial is loaded for a later slot.
void AdsCallingManager::PrimaryPriority() {
    const bool loaded = primaryAds && primaryAds->haveInterstitial();
    if (GlobalPingFlag || loaded) {
        world().log().info("interstitial slot: the primary network leads");
        if (loaded) {
            primaryAds->ShowInterstitial();
            // Leaving here keeps the slot to one ad; going on could start a video as well.
            return;
        }
        if (videoAds && videoAds->haveVideoAdd()) videoAds->ShowAd("video");
        if (primaryAds) primaryAds->LoadInterstitial();
        return;
    }
    // Offline with no interstitial loaded: a video already held may still run, but no load is
    // asked for.
    if (videoAds && videoAds->haveVideoAdd()) videoAds->ShowAd("video");
}

// Takes the first that applies: show a held video, show a loaded interstitial, or load one. Unlike
// in PrimaryPriority, showing a video does not also start an interstitial load.
void AdsCallingManager::VideoPriority() {
    if (GlobalPingFlag || (videoAds && videoAds->haveVideoAdd())) {
        world().log().info("interstitial slot: the video network leads");
        if (videoAds && videoAds->haveVideoAdd())
            videoAds->ShowAd("video");
        else if (primaryAds && primaryAds->haveInterstitial())
            primaryAds->ShowInterstitial();
        else if (primaryAds)
            primaryAds->LoadInterstitial();
        return;
    }
    // Reached only with GlobalPingFlag down and no video held. The load is asked for all the same,
    // which PrimaryPriority does not do in that state.
    if (!primaryAds) return;
    if (primaryAds->haveInterstitial())
        primaryAds->ShowInterstitial();
    else
        primaryAds->LoadInterstitial();
}

void AdsCallingManager::ShowBigBanner() {
    // Logged before the wrapper is tested, so the request shows in the log even when there is no
    // wrapper to serve it.
    note(*this, "ShowBigBanner");
    if (bigBannermanager) bigBannermanager->ShowBigBanner();
}

void AdsCallingManager::HideBigBanner() {
    note(*this, "HideBigBanner");
    if (bigBannermanager) bigBannermanager->HideBigBanner();
}

void AdsCallingManager::DestoryBigBanner() {
    note(*this, "DestoryBigBanner");
    // The wrapper leaves havebigbanner as it is, so action does not request a replacement for a
    // destroyed banner.
    if (bigBannermanager) bigBannermanager->DistoryBigBanner();
}

void AdsCallingManager::ShowRewardedAd() { note(*this, "ShowRewardedAd"); }

void AdsCallingManager::LevelStart(int num) {
    note(*this, withLevel("LevelStart", num));
    if (analytics) analytics->LevelStart(num);
}

void AdsCallingManager::LevelWinAnalytics(int num) {
    note(*this, withLevel("LevelWinAnalytics", num));
    if (analytics) analytics->LevelWinAnalytics(num);
}

void AdsCallingManager::LevelFailAnalytics(int num) {
    note(*this, withLevel("LevelFailAnalytics", num));
    if (analytics) analytics->LevelFailAnalytics(num);
}

void AdsCallingManager::Onpausepressed(int num) {
    note(*this, withLevel("Onpausepressed", num));
    if (analytics) analytics->Onpausepressed(num);
}

void AdsCallingManager::backToHome(int num) {
    note(*this, withLevel("backToHome", num));
    if (analytics) analytics->backToHome(num);
}
