#pragma once
// The services block of content/settings.json: the ad unit ids, the video
// network's game ids, the ping address, the web server and the addresses of
// the promotion files and pictures under it, and how the simulated network,
// ad networks and analytics behave. Scripts read it through
// servicesSettings(world); configureGame fills it at start.

#include <string>
#include <tuple>
#include <vector>

#include "platform/base/json.h"
#include "platform/core/world.h"
#include "platform/data/codecs.h"
#include "platform/data/read_context.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics.h"
#include "platform/services/network.h"

namespace frost {

struct AdUnitIds {
    std::string banner, interstitial, bigBanner, rewarded;
    static constexpr auto fields() {
        return std::tuple{StructField{"banner", &AdUnitIds::banner}, StructField{"interstitial", &AdUnitIds::interstitial},
                          StructField{"bigBanner", &AdUnitIds::bigBanner}, StructField{"rewarded", &AdUnitIds::rewarded}};
    }
};

struct VideoGameIds {
    std::string android, ios;
    bool testMode = false;
    static constexpr auto fields() {
        return std::tuple{StructField{"android", &VideoGameIds::android}, StructField{"ios", &VideoGameIds::ios},
                          StructField{"testMode", &VideoGameIds::testMode}};
    }
};

// Paths under the web server.
struct PromotionFiles {
    std::string landscapeFile, portraitFile;
    std::vector<std::string> landscapePictures, portraitPictures;  // the first game's, then the second's
    static constexpr auto fields() {
        using S = PromotionFiles;
        return std::tuple{StructField{"landscapeFile", &S::landscapeFile}, StructField{"portraitFile", &S::portraitFile},
                          StructField{"landscapePictures", &S::landscapePictures},
                          StructField{"portraitPictures", &S::portraitPictures}};
    }
};

struct MoreGamesFiles {
    std::string linksFile;
    std::vector<std::string> pictures;  // one per promoted game, in the order of the link file's lines
    static constexpr auto fields() {
        return std::tuple{StructField{"linksFile", &MoreGamesFiles::linksFile},
                          StructField{"pictures", &MoreGamesFiles::pictures}};
    }
};

struct ServicesSimulation {
    NetworkSimulation network;
    PrimaryNetworkSimulation primaryAds;
    VideoNetworkSimulation videoAds;
    AnalyticsSimulation analytics;
    static constexpr auto fields() {
        using S = ServicesSimulation;
        return std::tuple{StructField{"network", &S::network}, StructField{"primaryAds", &S::primaryAds},
                          StructField{"videoAds", &S::videoAds}, StructField{"analytics", &S::analytics}};
    }
};

struct ServicesSettings {
    AdUnitIds adUnits;
    VideoGameIds videoGameIds;
    std::string pingAddress = "1.1.1.1";
    std::string webServer;
    PromotionFiles promotion;
    MoreGamesFiles moreGames;
    ServicesSimulation simulation;
    static constexpr auto fields() {
        using S = ServicesSettings;
        return std::tuple{StructField{"adUnits", &S::adUnits},         StructField{"videoGameIds", &S::videoGameIds},
                          StructField{"pingAddress", &S::pingAddress}, StructField{"webServer", &S::webServer},
                          StructField{"promotion", &S::promotion},     StructField{"moreGames", &S::moreGames},
                          StructField{"simulation", &S::simulation}};
    }

    // The address of a file under the web server.
    std::string address(const std::string& path) const { return webServer + "/" + path; }
};

// Reads the block with the settings' reader (at its key); throws
// ContentError naming the file, the key and what was expected.
ServicesSettings readServicesSettings(const Json& block, ReadContext& reader);

// The settings the world's scripts read.
class ServicesConfig final : public WorldService {
public:
    static ServicesConfig& of(World& world) { return world.service<ServicesConfig>(); }
    ServicesSettings settings;
};

inline const ServicesSettings& servicesSettings(World& world) { return ServicesConfig::of(world).settings; }

}  // namespace frost
