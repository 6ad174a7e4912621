#pragma once
// The facade through which the game asks for advertisements and reports
// analytics events. It lives on the persistent ads object with the wrappers
// it drives: it probes the connection at start and every 10 s of game time,
// requests what is not yet requested whenever a probe finds the internet,
// fills interstitial slots alternately led by the primary network and the
// video network, shows and hides the big banner, and forwards five events.

#include "platform/core/component.h"

class PrimaryAdsManager;
class BigBannermanager;
class VideoAds;
class AnalyticsHandler;
class PrimaryRewardedAds;
class ConnectivityCheck;

class AdsCallingManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<PrimaryAdsManager> primaryAds;
    frost::Ref<BigBannermanager> bigBannermanager;
    frost::Ref<VideoAds> videoAds;
    frost::Ref<AnalyticsHandler> analytics;
    frost::Ref<PrimaryRewardedAds> primaryRewardedAds;  // no operation of the facade uses it
    // Which network leads the next slot: 0 the primary network, any other
    // value the video network. Only the first facade lives, so this is the
    // world's one count.
    int addnum = 0;
    frost::Ref<AdsCallingManager> AdsInstance;  // the first facade (not declared: a type cannot name itself)
    frost::Ref<ConnectivityCheck> cic;
    bool GlobalPingFlag = false;
    bool isloading = false;

    void OnCreate() override;
    void Start() override;

    void showAdds();
    void ShowBigBanner();
    void HideBigBanner();
    void DestoryBigBanner();
    void ShowRewardedAd();
    void LevelStart(int num);
    void LevelWinAnalytics(int num);
    void LevelFailAnalytics(int num);
    void Onpausepressed(int num);
    void backToHome(int num);
    void CheckInterNetSTV();
    void action(bool flag, int ping);
    void PrimaryPriority();
    void VideoPriority();

    static constexpr float kProbeInterval = 10;
};
