#pragma once
// The primary ad network's small banner and interstitial. The handlers of
// each ad object are attached once, when the object is made, so that a
// repeated request does not multiply its callbacks.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_networks.h"

class AdsCallingManager;

class PrimaryAdsManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string banner_id;        // from the settings when the scene leaves it empty
    std::string interstitial_id;  // likewise
    bool AutoShowOnStartup = true;
    std::shared_ptr<frost::Ad> bannerView;
    std::shared_ptr<frost::Ad> interstitial;
    // The facade, found at start; not declared, as the facade's type names this one.
    frost::Ref<AdsCallingManager> adsmanager;
    bool isbannerenabled = false;
    bool isINterstitalrequested = false;

    void OnCreate() override;
    void Start() override;

    void LoadInterstitial();
    bool haveInterstitial();
    void ShowInterstitial();
    void RequestBanner();
    void ShowSmallBanner();
    void HideSmallBanner();
    void DestorySmallBanner();

private:
    frost::Ad& Interstitial();
};

// Log lines of a banner view's events, shared by the small and the big banner.
void attachBannerLogLines(frost::Component& owner, frost::Ad& banner);
