#pragma once
// A world over the game's content for the services' tests: the ads object,
// the simulated network and ad networks (filling every request unless a
// test says otherwise), and a look at what they did.

#include <gtest/gtest.h>

#include <string>

#include "platform/services/ad_networks.h"
#include "platform/services/analytics.h"
#include "platform/services/network.h"
#include "services/ads_calling_manager.h"
#include "services/big_bannermanager.h"
#include "services/connectivity_check.h"
#include "services/primary_ads_manager.h"
#include "services/video_ads.h"
#include "support/game_content.h"

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        ads().primary.simulation.fillRate = 1;
        ads().video.simulation.fillRate = 1;
    }
    void load(const std::string& scene) {
        world.loadScene(scene);
        world.step();
    }
    void play(double seconds) { world.advance(seconds); }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }
    frost::AdNetworks& ads() { return frost::adNetworks(world); }
    frost::Network& net() { return frost::network(world); }
    AdsCallingManager& facade() { return *world.findObjectOfType<AdsCallingManager>(); }
    PrimaryAdsManager& primary() { return *world.findObjectOfType<PrimaryAdsManager>(); }
    BigBannermanager& bigBanner() { return *world.findObjectOfType<BigBannermanager>(); }
    VideoAds& video() { return *world.findObjectOfType<VideoAds>(); }
    const frost::AdCounts& counts(frost::AdFormat f) { return ads().counts(f); }

    testing_support::GameWorld world;
};
