#pragma once
// The primary network's rewarded videos. A press with no video loaded only
// requests one; a later press shows it. The reward is only logged: no coins
// or items change hands.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/services/ad_networks.h"

class PrimaryRewardedAds : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::shared_ptr<frost::Ad> rewardedAd;
    std::string adUnitId;  // from the settings when the scene leaves it empty
    bool isRwdAdsRequested = false;

    void OnCreate() override;
    void Start() override;

    void ShowRewardedAds();
    void LoadRewardedAd();
    bool haverewarded();

private:
    frost::Ad& RewardedAd();
};
