#include "services/ads_calling_manager.h"

#include <string>

#include "platform/data/type_builder.h"
#include "platform/core/world.h"

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& AdsCallingManager::typeInfo() {
    static const TypeInfo type = TypeBuilder<AdsCallingManager>("AdsCallingManager")
                                     .operation("showAdds", &AdsCallingManager::showAdds)
                                     .operation("ShowBigBanner", &AdsCallingManager::ShowBigBanner)
                                     .operation("HideBigBanner", &AdsCallingManager::HideBigBanner)
                                     .operation("LevelStart", &AdsCallingManager::LevelStart)
                                     .operation("LevelWinAnalytics", &AdsCallingManager::LevelWinAnalytics)
                                     .operation("LevelFailAnalytics", &AdsCallingManager::LevelFailAnalytics)
                                     .operation("backToHome", &AdsCallingManager::backToHome)
                                     .operation("Onpausepressed", &AdsCallingManager::Onpausepressed)
                                     .build();
    return type;
}

namespace {
void note(frost::Component& c, const std::string& request) { c.world().log().info("AdsCallingManager." + request); }
std::string withLevel(const char* name, int level) { return std::string(name) + "(" + std::to_string(level) + ")"; }
}  // namespace

void AdsCallingManager::showAdds() { note(*this, "showAdds"); }
void AdsCallingManager::ShowBigBanner() { note(*this, "ShowBigBanner"); }
void AdsCallingManager::HideBigBanner() { note(*this, "HideBigBanner"); }
void AdsCallingManager::LevelStart(int level) { note(*this, withLevel("LevelStart", level)); }
void AdsCallingManager::LevelWinAnalytics(int level) { note(*this, withLevel("LevelWinAnalytics", level)); }
void AdsCallingManager::LevelFailAnalytics(int level) { note(*this, withLevel("LevelFailAnalytics", level)); }
void AdsCallingManager::backToHome(int level) { note(*this, withLevel("backToHome", level)); }
void AdsCallingManager::Onpausepressed(int level) { note(*this, withLevel("Onpausepressed", level)); }
