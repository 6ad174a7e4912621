#pragma once
// The developer's ads test scene: buttons that ask the facade for an
// interstitial, the big banner and a rewarded video, and one that loads the
// gameplay scene. It takes no part in the game's flow.

#include "platform/core/component.h"

class AdsCallingManager;

class TestSceneAdsCalling : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<AdsCallingManager> adsCallingManager;

    void Start() override;
    void ShowAdds();
    void ShowBigBanner();
    void HideBigBanner();
    void ShowRewardedAd();
    void LoadGamePlay();
};
