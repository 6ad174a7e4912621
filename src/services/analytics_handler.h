#pragma once
// The analytics wrapper: at first activation it asks the service to check
// its dependencies and, when they are there, starts collection. Events are
// sent whether or not the start-up has completed.

#include "platform/core/component.h"
#include "platform/services/analytics.h"

class AnalyticsHandler : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // Until the check answers, nothing is known to be available.
    frost::DependencyStatus dependencyStatus = frost::DependencyStatus::UnavailableOther;
    bool analyticsInitialized = false;

    void OnCreate() override;
    void Start() override;

    void InitializeAnalytics();
    void LevelStart(int num);
    void LevelWinAnalytics(int num);
    void LevelFailAnalytics(int num);
    void Onpausepressed(int num);
    void backToHome(int num);
};
