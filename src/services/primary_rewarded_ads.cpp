/*
 * Keeps a single rewarded ad object, created on first need by RewardedAd() and reused for each
 * load and show. OnCreate must settle adUnitId before that, as the id is handed over at creation.
 * ShowRewardedAds either shows a loaded video or starts a load, and the ad's events come back
 * through handlers that update isRwdAdsRequested and write log lines.
 */
#include "services/primary_rewarded_ads.h"

#include <charconv>

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/services_settings.h"

const frost::TypeInfo& PrimaryRewardedAds::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<PrimaryRewardedAds>("PrimaryRewardedAds")
                                            .field("adUnitId", &PrimaryRewardedAds::adUnitId)
                                            .field("isRwdAdsRequested", &PrimaryRewardedAds::isRwdAdsRequested)
                                            .operation("ShowRewardedAds", &PrimaryRewardedAds::ShowRewardedAds)
                                            .operation("LoadRewardedAd", &PrimaryRewardedAds::LoadRewardedAd)
                                            .operation("haverewarded", &PrimaryRewardedAds::haverewarded)
                                            .build();
    return type;
}

namespace {

void info(frost::Component& c, const std::string& line) { c.world().log().info(line); }

// A number as the game prints a double: the shortest text that reads back the same.
std::string shortest(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough and the error
    // code needs no test. No terminating zero is written, hence the string is built up to end.
    // 10.0 becomes "10" and 0.5 stays "0.5".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void PrimaryRewardedAds::OnCreate() {
    if (adUnitId.empty()) adUnitId = frost::servicesSettings(world()).adUnits.rewarded;
    frost::keepFirstInstance(*this);
}

void PrimaryRewardedAds::Start() { RewardedAd(); }

// Made once, with its six handlers, at first activation (or at the first
// request that comes before it).
frost::Ad& PrimaryRewardedAds::RewardedAd() {
    if (rewardedAd) return *rewardedAd;
    rewardedAd = frost::adNetworks(world()).primary.create(frost::AdFormat::Rewarded, adUnitId);
    // Handlers may fire after the component is gone, so each tests this reference first.
    const frost::Ref<PrimaryRewardedAds> self(this);
    rewardedAd->loaded.attach([self] {
        if (!self) return;
        // True means that a video has loaded, not that one was requested; failure to load and
        // closing reset it.
        self->isRwdAdsRequested = true;
        info(*self, "HandleRewardedAdLoaded event received");
    });
    rewardedAd->failedToLoad.attach([self](const std::string& message) {
        if (!self) return;
        self->isRwdAdsRequested = false;
        info(*self, "HandleRewardedAdFailedToLoad event received with message: " + message);
    });
    rewardedAd->opened.attach([self] {
        if (self) info(*self, "HandleRewardedAdOpening event received");
    });
    // Leaves isRwdAdsRequested as it was, unlike a failure to load.
    rewardedAd->failedToShow.attach([self](const std::string& message) {
        if (self) info(*self, "HandleRewardedAdFailedToShow event received with message: " + message);
    });
    rewardedAd->rewarded.attach([self](double amount, const std::string& kind) {
        // An amount of 10 and the kind "coins" end the line with "for 10 coins".
        if (self) info(*self, "HandleRewardedAdRewarded event received for " + shortest(amount) + " " + kind);
    });
    rewardedAd->closed.attach([self] {
        if (!self) return;
        self->isRwdAdsRequested = false;
        info(*self, "HandleRewardedAdClosed event received");
    });
    return *rewardedAd;
}

void PrimaryRewardedAds::ShowRewardedAds() {
    if (haverewarded()) {
        rewardedAd->show();
        return;
    }
    // Nothing shows the video once this load is done; the caller has to ask again.
    LoadRewardedAd();
}

void PrimaryRewardedAds::LoadRewardedAd() {
    info(*this, "requesting a rewarded video");
    RewardedAd().load();
}

// Reads the ad's own state, and is false before the ad exists.
bool PrimaryRewardedAds::haverewarded() { return rewardedAd && rewardedAd->isLoaded(); }
