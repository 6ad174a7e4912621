#pragma once
// The analytics service. Each event becomes one JSON line in
// analytics.jsonl in the data folder (sequence number, frame, game time,
// scene, event and parameters; no wall clock, so that a seed gives the same
// file), written at the end of the frame, and is kept in memory for tests
// and scenarios. A failed write is logged once; the lines wait and are
// written with the next frame's, and play goes on. A run's events stop at
// kMaxBytesPerRun of their lines, said once in the log: a game that keeps
// retrying a level must not fill the disk (nor the memory).
//
// The dependency check runs on a thread of its own, as the service's
// asynchronous task does, and its answer comes through the main-thread
// queue in the next frame.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/json.h"
#include "platform/core/world.h"
#include "platform/data/codecs.h"
#include "platform/data/enum_names.h"

namespace frost {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther
};

template <>
struct EnumNames<DependencyStatus> {
    static constexpr std::array<std::pair<std::string_view, DependencyStatus>, 7> values{{
        {"Available", DependencyStatus::Available},
        {"UnavailableDisabled", DependencyStatus::UnavailableDisabled},
        {"UnavailableInvalid", DependencyStatus::UnavailableInvalid},
        {"UnavailableMissing", DependencyStatus::UnavailableMissing},
        {"UnavailablePermission", DependencyStatus::UnavailablePermission},
        {"UnavailableUpdating", DependencyStatus::UnavailableUpdating},
        {"UnavailableOther", DependencyStatus::UnavailableOther},
    }};
};

struct AnalyticsSimulation {
    DependencyStatus dependencies = DependencyStatus::Available;
    static constexpr auto fields() {
        return std::tuple{StructField{"dependencies", &AnalyticsSimulation::dependencies}};
    }
};

struct AnalyticsEvent {
    std::uint64_t sequence = 0;
    std::int64_t frame = 0;
    double time = 0;
    std::string scene;
    std::string name;
    Json parameters = Json::object();
    // The line of analytics.jsonl.
    std::string line() const;
};

class Analytics final : public WorldService {
public:
    // Events go to `file` as well as to memory; with none, to memory only.
    // Throws DataFolderFileError when a link or anything but a plain file is
    // where the file goes.
    explicit Analytics(std::filesystem::path file = {});
    ~Analytics() override;
    static Analytics& of(World& world) { return world.service<Analytics>(); }
    void attach(World& world) override { world_ = &world; }
    void endFrame() override;

    void checkDependencies(std::function<void(DependencyStatus)> answer);
    void setCollectionEnabled(bool enabled) { collecting_ = enabled; }
    void setMinimumSessionDuration(double seconds) { minimumSession_ = seconds; }
    void setSessionTimeout(double seconds) { sessionTimeout_ = seconds; }
    bool collecting() const { return collecting_; }
    double minimumSessionDuration() const { return minimumSession_; }
    double sessionTimeout() const { return sessionTimeout_; }

    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::string& parameter, int value);
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    int count(const std::string& name) const;

    // A story's run writes some 4 KiB.
    static constexpr std::size_t kMaxBytesPerRun = 4 * 1024 * 1024;

    AnalyticsSimulation simulation;

private:
    void record(const std::string& name, Json parameters);
    bool write(const std::string& text);

    World* world_ = nullptr;
    std::filesystem::path file_;
    std::vector<AnalyticsEvent> events_;
    std::string unwritten_;
    std::size_t bytes_ = 0;  // of this run's lines
    bool full_ = false;
    bool writeFailed_ = false;
    bool collecting_ = false;
    double minimumSession_ = 0;
    double sessionTimeout_ = 0;
    std::vector<std::shared_future<DependencyStatus>> checks_;  // joined at the end
};

inline Analytics& analytics(World& world) { return Analytics::of(world); }

}  // namespace frost
