/*
 * Manages one interstitial and one banner of the primary network and turns their events into two
 * flags and log lines. The interstitial is created once, through Interstitial(), and reused for
 * each load and show; the banner is created by RequestBanner. Both take their unit id at creation,
 * so OnCreate has to settle the ids first. Showing an interstitial that is not loaded starts a
 * load instead, and the caller has to ask again later.
 */
#include "services/primary_ads_manager.h"

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/services_settings.h"
#include "services/ads_calling_manager.h"

const frost::TypeInfo& PrimaryAdsManager::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<PrimaryAdsManager>("PrimaryAdsManager")
                                            .field("banner_id", &PrimaryAdsManager::banner_id)
                                            .field("interstitial_id", &PrimaryAdsManager::interstitial_id)
                                            .field("AutoShowOnStartup", &PrimaryAdsManager::AutoShowOnStartup)
                                            .field("isbannerenabled", &PrimaryAdsManager::isbannerenabled)
                                            .field("isINterstitalrequested", &PrimaryAdsManager::isINterstitalrequested)
                                            .operation("LoadInterstitial", &PrimaryAdsManager::LoadInterstitial)
                                            .operation("haveInterstitial", &PrimaryAdsManager::haveInterstitial)
                                            .operation("ShowInterstitial", &PrimaryAdsManager::ShowInterstitial)
                                            .operation("RequestBanner", &PrimaryAdsManager::RequestBanner)
                                            .operation("ShowSmallBanner", &PrimaryAdsManager::ShowSmallBanner)
                                            .operation("HideSmallBanner", &PrimaryAdsManager::HideSmallBanner)
                                            .operation("DestorySmallBanner", &PrimaryAdsManager::DestorySmallBanner)
                                            .build();
    return type;
}

namespace {
void info(frost::Component& c, const std::string& line) { c.world().log().info(line); }
}  // namespace

// Leaves the loaded event to the caller, which has more to do there than log. Taking a plain
// Component lets owners of different types use it.
void attachBannerLogLines(frost::Component& owner, frost::Ad& banner) {
    // The handlers are stored in the ad, which may outlive the owner, so each one tests this
    // reference before using it.
    const frost::Ref<frost::Component> self(&owner);
    banner.failedToLoad.attach([self](const std::string& message) {
        if (self) info(*self, "HandleFailedToReceiveAd event received with message: " + message);
    });
    banner.opened.attach([self] {
        if (self) info(*self, "HandleAdOpened event received");
    });
    banner.closed.attach([self] {
        if (self) info(*self, "HandleAdClosed event received");
    });
    banner.leftApplication.attach([self] {
        if (self) info(*self, "HandleAdLeftApplication event received");
    });
}

void PrimaryAdsManager::OnCreate() {
    const auto& ids = frost::servicesSettings(world()).adUnits;
    // An id set in the scene wins over the settings.
    if (banner_id.empty()) banner_id = ids.banner;
    if (interstitial_id.empty()) interstitial_id = ids.interstitial;
    frost::keepFirstInstance(*this);
}

void PrimaryAdsManager::Start() {
    adsmanager = world().findObjectOfType<AdsCallingManager>();
    // Creates the ad and attaches its handlers but loads nothing; the first load comes from
    // LoadInterstitial or ShowInterstitial.
    Interstitial();
}

// Made at first activation, or at the first request that comes before it.
frost::Ad& PrimaryAdsManager::Interstitial() {
    // Returning the existing object is what keeps the handlers single. It also means that a later
    // change of interstitial_id has no effect on it.
    if (interstitial) return *interstitial;
    interstitial = frost::adNetworks(world()).primary.create(frost::AdFormat::Interstitial, interstitial_id);
    const frost::Ref<PrimaryAdsManager> self(this);
    interstitial->loaded.attach([self] {
        if (!self) return;
        // Despite its name, the flag turns true when a load has succeeded, not when one is
        // requested. A failed load or a closed ad clears it.
        self->isINterstitalrequested = true;
        info(*self, "HandleInterstitialLoaded event received");
    });
    interstitial->failedToLoad.attach([self](const std::string& message) {
        if (!self) return;
        self->isINterstitalrequested = false;
        info(*self, "HandleInterstitialFailedToLoad event received with message: " + message);
    });
    interstitial->opened.attach([self] {
        if (self) info(*self, "HandleInterstitialOpened event received");
    });
    interstitial->closed.attach([self] {
        if (!self) return;
        self->isINterstitalrequested = false;
        info(*self, "HandleInterstitialClosed event received");
    });
    interstitial->leftApplication.attach([self] {
        if (self) info(*self, "HandleInterstitialLeftApplication event received");
    });
    return *interstitial;
}

void PrimaryAdsManager::LoadInterstitial() { Interstitial().load(); }

// Asks the ad itself rather than the flag, and does not create one: before the first creation the
// answer is false.
bool PrimaryAdsManager::haveInterstitial() { return interstitial && interstitial->isLoaded(); }

void PrimaryAdsManager::ShowInterstitial() {
    if (haveInterstitial()) {
        interstitial->show();
        return;
    }
    // The loaded handler does not show the ad, so this call only prepares a later one.
    LoadInterstitial();
    info(*this, "Interstitial is not ready yet");
}

void PrimaryAdsManager::RequestBanner() {
    // The flag turns true only in the loaded handler below. After a failed load a new request
    // therefore passes, and it makes a fresh ad object with its own handlers.
    if (isbannerenabled) return;
    // The network's standard banner, anchored at the top of the screen.
    bannerView = frost::adNetworks(world()).primary.create(frost::AdFormat::Banner, banner_id);
    const frost::Ref<PrimaryAdsManager> self(this);
    bannerView->loaded.attach([self] {
        if (!self) return;
        self->isbannerenabled = true;
        // With AutoShowOnStartup off, a loaded banner waits for ShowSmallBanner.
        if (self->AutoShowOnStartup) self->bannerView->show();
        info(*self, "HandleAdLoaded event received");
    });
    attachBannerLogLines(*this, *bannerView);
    // Comes after all handlers are attached, so that no event of this load is missed.
    bannerView->load();
    // Logs False unless the load finished within the call above.
    info(*this, std::string("isbannerenabled in request banner: ") + (isbannerenabled ? "True" : "False"));
}

// Does nothing before the first RequestBanner; unlike ShowInterstitial, it does not request an ad
// itself.
void PrimaryAdsManager::ShowSmallBanner() {
    if (bannerView) bannerView->show();
}

void PrimaryAdsManager::HideSmallBanner() {
    if (bannerView) bannerView->hide();
}

void PrimaryAdsManager::DestorySmallBanner() {
    if (bannerView) bannerView->destroy();
}
