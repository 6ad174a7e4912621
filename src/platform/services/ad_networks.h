#pragma once
// The two ad networks, simulated: the primary one (banner views, full-screen
// interstitials, rewarded videos) and the video network (initialised with a
// game id; videos by placement). Loads, shows and their callbacks come
// through the main-thread queue after a latency of real (unscaled) time; the
// fill rate, latency and results are settings that scenarios change. The
// networks draw from their own random stream, derived from the world's seed,
// so that the game's own draws are the same with them or without.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/world.h"
#include "platform/data/codecs.h"
#include "platform/data/enum_names.h"

namespace frost {

enum class AdFormat { Banner, BigBanner, Interstitial, Rewarded, Video };
// The video network's show results, as it numbers them.
enum class VideoShowResult { Failed = 0, Skipped = 1, Finished = 2 };
// How a rewarded video of the primary network ends.
enum class RewardedShowResult { Rewarded, Closed, Failed };

template <>
struct EnumNames<VideoShowResult> {
    static constexpr std::array<std::pair<std::string_view, VideoShowResult>, 3> values{{
        {"Failed", VideoShowResult::Failed},
        {"Skipped", VideoShowResult::Skipped},
        {"Finished", VideoShowResult::Finished},
    }};
};
template <>
struct EnumNames<RewardedShowResult> {
    static constexpr std::array<std::pair<std::string_view, RewardedShowResult>, 3> values{{
        {"Rewarded", RewardedShowResult::Rewarded},
        {"Closed", RewardedShowResult::Closed},
        {"Failed", RewardedShowResult::Failed},
    }};
};

std::string_view adFormatName(AdFormat format);

struct PrimaryNetworkSimulation {
    float fillRate = 1;
    float latencySeconds = 0.5f;
    float showSeconds = 5;  // an interstitial's
    float rewardedShowSeconds = 5;
    RewardedShowResult rewardedResult = RewardedShowResult::Rewarded;
    float rewardAmount = 10;
    std::string rewardType = "coins";
    static constexpr auto fields() {
        using S = PrimaryNetworkSimulation;
        return std::tuple{StructField{"fillRate", &S::fillRate, Range{0, 1}},
                          StructField{"latencySeconds", &S::latencySeconds, Range{0, 3600}},
                          StructField{"showSeconds", &S::showSeconds, Range{0, 3600}},
                          StructField{"rewardedShowSeconds", &S::rewardedShowSeconds, Range{0, 3600}},
                          StructField{"rewardedResult", &S::rewardedResult},
                          StructField{"rewardAmount", &S::rewardAmount, Range{0, 1000000}},
                          StructField{"rewardType", &S::rewardType}};
    }
};

struct VideoNetworkSimulation {
    float fillRate = 1;
    float latencySeconds = 1;
    float showSeconds = 15;
    VideoShowResult result = VideoShowResult::Finished;
    std::vector<std::string> placements{"video"};
    std::string defaultPlacement = "video";
    float retrySeconds = 30;
    static constexpr auto fields() {
        using S = VideoNetworkSimulation;
        return std::tuple{StructField{"fillRate", &S::fillRate, Range{0, 1}},
                          StructField{"latencySeconds", &S::latencySeconds, Range{0, 3600}},
                          StructField{"showSeconds", &S::showSeconds, Range{0, 3600}},
                          StructField{"result", &S::result},
                          StructField{"placements", &S::placements},
                          StructField{"defaultPlacement", &S::defaultPlacement},
                          StructField{"retrySeconds", &S::retrySeconds, Range{0.1, 3600}}};
    }
};

// An event of an ad object, as the network's SDK offers it: every handler
// attached runs once per attachment, so a handler attached twice runs twice.
template <class... A>
class AdEvent {
public:
    void attach(std::function<void(A...)> handler) { handlers_.push_back(std::move(handler)); }
    std::size_t attached() const { return handlers_.size(); }
    void raise(A... args) const {
        const auto handlers = handlers_;  // a handler may attach more
        for (const auto& h : handlers) h(args...);
    }

private:
    std::vector<std::function<void(A...)>> handlers_;
};

class PrimaryAdNetwork;

// One banner view, interstitial or rewarded video of the primary network.
// Its owner keeps it; callbacks for an ad that is gone are dropped.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(PrimaryAdNetwork& network, AdFormat format, std::string unitId) : network_(network), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;
    AdEvent<> opened;
    AdEvent<> closed;
    AdEvent<> leftApplication;
    AdEvent<const std::string&> failedToShow;       // rewarded videos
    AdEvent<double, const std::string&> rewarded;   // rewarded videos: amount and type

    // An empty request: no targeting, no keywords. While a load is under way
    // a second one joins it.
    void load();
    bool isLoaded() const { return loaded_; }
    bool loading() const { return loading_; }
    // Full-screen ads play and close; a loaded banner becomes visible (a
    // banner view loads hidden).
    void show();
    void hide();
    void destroy();
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class PrimaryAdNetwork;
    PrimaryAdNetwork& network_;
    AdFormat format_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

// What happened to ads of one format, for reports and scenarios.
struct AdCounts {
    int requested = 0;
    int loaded = 0;
    int failed = 0;
    int shown = 0;
    int closed = 0;
};

class AdNetworks;

class PrimaryAdNetwork {
public:
    explicit PrimaryAdNetwork(AdNetworks& owner) : owner_(owner) {}
    std::shared_ptr<Ad> create(AdFormat format, std::string unitId);
    PrimaryNetworkSimulation simulation;

private:
    friend class Ad;
    void load(Ad& ad);
    void show(Ad& ad);
    AdNetworks& owner_;
};

class VideoAdNetwork {
public:
    explicit VideoAdNetwork(AdNetworks& owner) : owner_(owner) {}
    using Initialised = std::function<void(bool ok, const std::string& message)>;
    void initialize(const std::string& gameId, bool testMode, Initialised done);
    bool initialized() const { return initialized_; }
    // "" names the default placement.
    bool isReady(const std::string& placement) const;
    void show(const std::string& placement, std::function<void(VideoShowResult)> result);
    std::string placementOf(const std::string& zone) const { return zone.empty() ? simulation.defaultPlacement : zone; }
    // The placements shown, in order.
    const std::vector<std::string>& shownPlacements() const { return shown_; }
    VideoNetworkSimulation simulation;

private:
    void fill(const std::string& placement);
    AdNetworks& owner_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, bool> ready_;  // placement -> has a video
    std::map<std::string, bool> filling_;
    std::vector<std::string> shown_;
};

class AdNetworks final : public WorldService {
public:
    AdNetworks() : primary(*this), video(*this) {}
    static AdNetworks& of(World& world) { return world.service<AdNetworks>(); }
    void attach(World& world) override;

    PrimaryAdNetwork primary;
    VideoAdNetwork video;

    AdCounts& counts(AdFormat format) { return counts_[static_cast<std::size_t>(format)]; }
    const AdCounts& counts(AdFormat format) const { return counts_[static_cast<std::size_t>(format)]; }
    // The banner views of a format that are up now.
    int visible(AdFormat format) const;

    // ---- for the networks ------------------------------------------------
    World& world() { return *world_; }
    bool online() const;
    // `callback` after `seconds` of real time, through the main-thread queue.
    void later(double seconds, std::function<void()> callback);
    // A draw of the networks' own stream: true with probability `rate`.
    bool fills(float rate);
    void track(const std::shared_ptr<Ad>& ad) { banners_.push_back(ad); }

private:
    World* world_ = nullptr;
    Random random_;
    std::array<AdCounts, 5> counts_{};
    std::vector<std::weak_ptr<Ad>> banners_;
};

inline AdNetworks& adNetworks(World& world) { return AdNetworks::of(world); }

}  // namespace frost
