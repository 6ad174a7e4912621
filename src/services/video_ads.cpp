/*
 * Initialises the video ads network and shows its videos, with isinitialized recording whether an
 * initialisation is under way or done. OnCreate gathers the ids, the test mode and the facade,
 * then makes the first attempt. The attempt depends on the facade's GlobalPingFlag; when it fails,
 * later calls of haveVideoAdd or ShowAd try again. Results of a showing come back through
 * AdCallbackhandler.
 */
#include "services/video_ads.h"

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/services_settings.h"
#include "services/ads_calling_manager.h"

const frost::TypeInfo& VideoAds::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<VideoAds>("VideoAds")
                                            .field("androidGameId", &VideoAds::androidGameId)
                                            .field("iosGameId", &VideoAds::iosGameId)
                                            .field("testMode", &VideoAds::testMode)
                                            .field("isinitialized", &VideoAds::isinitialized)
                                            .field("gameID", &VideoAds::gameID)
                                            .operation("initializeVideoAdsSDK", &VideoAds::initializeVideoAdsSDK)
                                            .operation("haveVideoAdd", &VideoAds::haveVideoAdd)
                                            .operation("ShowAd", &VideoAds::ShowAd)
                                            .build();
    return type;
}

namespace {
constexpr const char* kPlacement = "video";
}  // namespace

// A later copy tries the initialisation before it destroys itself, as the
// game has it.
void VideoAds::OnCreate() {
    const auto& ids = frost::servicesSettings(world()).videoGameIds;
    if (androidGameId.empty()) androidGameId = ids.android;
    if (iosGameId.empty()) iosGameId = ids.ios;
    // The settings can switch test mode on, but not off when the scene has set it.
    if (!testMode) testMode = ids.testMode;
    // The facade and gameID must both be in place before the initialisation, which reads the first
    // and passes on the second.
    adsmanager = world().findObjectOfType<AdsCallingManager>();
    gameID = androidGameId;
    initializeVideoAdsSDK();
    frost::keepFirstInstance(*this);
}

void VideoAds::initializeVideoAdsSDK() {
    // A missing facade counts as a failed check. The flag is cleared even after an earlier
    // success, so the next call with a connection initialises again.
    if (!(adsmanager && adsmanager->GlobalPingFlag)) {
        world().log().info("video ads network not initialised: the connection check failed");
        isinitialized = false;
        return;
    }
    if (isinitialized) return;
    // Set before the network answers, so that a second call in the meantime returns above. The
    // callback takes it back on failure, which opens the way for another attempt.
    isinitialized = true;
    world().log().info("initialising the video ads network with game id " + gameID);
    frost::adNetworks(world()).video.initialize(
        gameID, testMode, [self = frost::Ref<VideoAds>(this)](bool ok, const std::string& message) {
            if (!self) return;
            if (ok) {
                self->world().log().info("video ads network initialised");
                return;
            }
            self->isinitialized = false;
            self->world().log().warning("video ads network failed to initialise: " + message);
        });
}

// The call that has to start the initialisation answers false whatever comes of it; readiness is
// asked of the network from the next call on.
bool VideoAds::haveVideoAdd() {
    if (isinitialized) return frost::adNetworks(world()).video.isReady(kPlacement);
    initializeVideoAdsSDK();
    return false;
}

void VideoAds::ShowAd(const std::string& zone) {
    auto& network = frost::adNetworks(world()).video;
    const std::string placement = network.placementOf(zone);
    // haveVideoAdd comes first because it may start the initialisation. A showing needs both the
    // "video" placement and the one mapped from zone to be ready.
    if (!(haveVideoAdd() && network.isReady(placement))) return;
    network.show(placement, [self = frost::Ref<VideoAds>(this)](frost::VideoShowResult result) {
        if (self) self->AdCallbackhandler(result);
    });
}

// Each outcome only writes a log line; a finished video grants nothing here.
void VideoAds::AdCallbackhandler(frost::VideoShowResult result) {
    switch (result) {
        case frost::VideoShowResult::Finished:
            world().log().info("Ad Finished. Rewarding player...");
            break;
        case frost::VideoShowResult::Skipped:
            world().log().info("Ad skipped. Son, I am dissapointed in you");
            break;
        case frost::VideoShowResult::Failed:
            world().log().info("I swear this has never happened to me before");
            break;
    }
}
