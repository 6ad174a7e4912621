/*
 * Brings the analytics service up and turns the game's level events into service calls. Start asks
 * for the dependency check, and its answer either leads to InitializeAnalytics or is logged as an
 * error. The event methods keep no state and do not look at analyticsInitialized; they hand each
 * event straight to the world's service.
 */
#include "services/analytics_handler.h"

#include <string>

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& AnalyticsHandler::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<AnalyticsHandler>("AnalyticsHandler")
                                            .field("dependencyStatus", &AnalyticsHandler::dependencyStatus)
                                            .field("analyticsInitialized", &AnalyticsHandler::analyticsInitialized)
                                            .operation("InitializeAnalytics", &AnalyticsHandler::InitializeAnalytics)
                                            .operation("LevelStart", &AnalyticsHandler::LevelStart)
                                            .operation("LevelWinAnalytics", &AnalyticsHandler::LevelWinAnalytics)
                                            .operation("LevelFailAnalytics", &AnalyticsHandler::LevelFailAnalytics)
                                            .operation("Onpausepressed", &AnalyticsHandler::Onpausepressed)
                                            .operation("backToHome", &AnalyticsHandler::backToHome)
                                            .build();
    return type;
}

namespace {
constexpr double kMinimumSessionSeconds = 10;
// Written as minutes times seconds: 1800 s.
constexpr double kSessionTimeoutSeconds = 30 * 60;

// Takes the name from the enum's codec, so no second table of names has to be kept in step; it
// relies on the codec writing text.
std::string statusName(frost::DependencyStatus status) {
    return frost::Codec<frost::DependencyStatus>::write(status).get<std::string>();
}
}  // namespace

void AnalyticsHandler::OnCreate() { frost::keepFirstInstance(*this); }

void AnalyticsHandler::Start() {
    // The answer may come after this component is gone, hence the Ref and the test before anything
    // is touched. The status is stored before the branch, so a failed check can be read from
    // dependencyStatus too.
    frost::analytics(world()).checkDependencies([self = frost::Ref<AnalyticsHandler>(this)](frost::DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status == frost::DependencyStatus::Available)
            self->InitializeAnalytics();
        else
            self->world().log().error("Could not resolve all analytics dependencies: " + statusName(status));
    });
}

void AnalyticsHandler::InitializeAnalytics() {
    world().log().info("Enabling data collection.");
    auto& service = frost::analytics(world());
    service.setCollectionEnabled(true);
    service.setMinimumSessionDuration(kMinimumSessionSeconds);
    service.setSessionTimeout(kSessionTimeoutSeconds);
    // Set last, once all three settings have been handed over. Nothing here tests it, so a second
    // call would simply apply the same settings again.
    analyticsInitialized = true;
}

// The start, win and fail events carry the level as a parameter, and each uses its own parameter
// name.
void AnalyticsHandler::LevelStart(int num) { frost::analytics(world()).logEvent("mode_1_s", "level_no_", num); }
void AnalyticsHandler::LevelWinAnalytics(int num) { frost::analytics(world()).logEvent("mode_1_win", "level_no_win", num); }
void AnalyticsHandler::LevelFailAnalytics(int num) { frost::analytics(world()).logEvent("mode_1_fail", "level_no_fail", num); }
// Here and in backToHome the level is part of the event name: level 4 gives
// "pausepressed__level_4", so each level counts as a separate event without parameters.
void AnalyticsHandler::Onpausepressed(int num) { frost::analytics(world()).logEvent("pausepressed__level_" + std::to_string(num)); }
void AnalyticsHandler::backToHome(int num) { frost::analytics(world()).logEvent("back_home__level_" + std::to_string(num)); }
