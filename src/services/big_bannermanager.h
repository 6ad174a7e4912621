#pragma once
// The primary network's big banner, a medium rectangle at the bottom left,
// shown with the pause menu. It is hidden as soon as it has loaded; once
// destroyed it is gone for the world's life and a second destroy does nothing.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_networks.h"

class AdsCallingManager;

class BigBannermanager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string Bigbanner_id;  // from the settings when the scene leaves it empty
    std::shared_ptr<frost::Ad> BigBannerView;
    // The facade, found at start; not declared, as the facade's type names this one.
    frost::Ref<AdsCallingManager> adsmanager;
    bool havebigbanner = false;
    bool BigBannerAvailableForHide = false;
    bool Isbigbannerdestroy = false;

    void OnCreate() override;
    void Start() override;

    void RequestBigBanner();
    void ShowBigBanner();
    void HideBigBanner();
    void DistoryBigBanner();
};
