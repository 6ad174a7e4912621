#pragma once
// The facade through which the game asks for advertisements and reports
// analytics events. Until the ad networks are in, each request is written to
// the log with its level number, and nothing else happens.

#include "platform/core/component.h"

class AdsCallingManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    void showAdds();
    void ShowBigBanner();
    void HideBigBanner();
    void LevelStart(int level);
    void LevelWinAnalytics(int level);
    void LevelFailAnalytics(int level);
    void backToHome(int level);
    void Onpausepressed(int level);
};
