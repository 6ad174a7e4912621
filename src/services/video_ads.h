#pragma once
// The second ad network, whose videos fill the interstitial slots the
// facade gives it. It is initialised once the facade has seen the internet;
// a failed initialisation clears `isinitialized`, so that a later probe
// tries again. No video pays the player anything.

#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_networks.h"

class AdsCallingManager;

class VideoAds : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string androidGameId;  // from the settings when the scene leaves it empty
    std::string iosGameId;
    bool testMode = false;
    // The facade, found at start; not declared, as the facade's type names this one.
    frost::Ref<AdsCallingManager> adsmanager;
    bool isinitialized = false;
    std::string gameID;

    void OnCreate() override;

    void initializeVideoAdsSDK();
    bool haveVideoAdd();
    void ShowAd(const std::string& zone);
    void AdCallbackhandler(frost::VideoShowResult result);
};
