#include "progress/player_pref_level_controllers.h"

#include <cstdint>

#include "platform/core/world.h"
#include "progress/constants.h"
#include "platform/store/storage.h"

namespace {

frost::PreferenceStore& store() { return frost::prefs(frost::World::current()); }

// The balance and counters are 32-bit signed and wrap as the device's do.
int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int wrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void PlayerPrefLevelControllers::SetCurrentLevel(int level) { store().setInt(Constants::CurrentLevel, level); }
int PlayerPrefLevelControllers::GetCurrentLevel() { return store().getInt(Constants::CurrentLevel, 0); }
void PlayerPrefLevelControllers::SetLastLevel(int level) { store().setInt(Constants::LastLevel, level); }
int PlayerPrefLevelControllers::GetLastLevel() { return store().getInt(Constants::LastLevel, -1); }
void PlayerPrefLevelControllers::SetMaximumLevelCompleted(int level) {
    store().setInt(Constants::MaximumLevelsCompleted, level);
}
int PlayerPrefLevelControllers::GetMaximumLevelCompleted() {
    return store().getInt(Constants::MaximumLevelsCompleted, 0);
}

void PlayerPrefLevelControllers::IncreaseLevel() {
    const int current = GetCurrentLevel();
    const int last = GetLastLevel();
    const int maximum = GetMaximumLevelCompleted();
    SetCurrentLevel(wrappingAdd(current, 1));
    SetLastLevel(wrappingAdd(last, 1));
    SetMaximumLevelCompleted(wrappingAdd(maximum, 1));
}

int PlayerPrefLevelControllers::GetCoinsCount() { return store().getInt(Constants::Coins, 0); }
void PlayerPrefLevelControllers::SetCoinsCount(int coins) { store().setInt(Constants::Coins, coins); }
void PlayerPrefLevelControllers::IncreaseCoinsCount(int coins) { SetCoinsCount(wrappingAdd(GetCoinsCount(), coins)); }

bool PlayerPrefLevelControllers::DecreaseCoinsCount(int coins) {
    const int after = wrappingSubtract(GetCoinsCount(), coins);
    if (after < 0) return false;
    SetCoinsCount(after);
    return true;
}

int PlayerPrefLevelControllers::GetHeadShotsStoryMode() { return store().getInt(Constants::HeadShotKillsInStoryMode, 0); }
void PlayerPrefLevelControllers::SetHeadShotsStoryMode(int headShots) {
    store().setInt(Constants::HeadShotKillsInStoryMode, headShots);
}
int PlayerPrefLevelControllers::GetTotalKillsStoryMode() { return store().getInt(Constants::TotalKillsInStoryMode, 0); }
void PlayerPrefLevelControllers::SetTotalKillsStoryMode(int totalKills) {
    store().setInt(Constants::TotalKillsInStoryMode, totalKills);
}
int PlayerPrefLevelControllers::GetHeadShots() { return store().getInt(Constants::HeadShotKills, 0); }
void PlayerPrefLevelControllers::SetHeadShots(int headShots) { store().setInt(Constants::HeadShotKills, headShots); }
int PlayerPrefLevelControllers::GetTotalKills() { return store().getInt(Constants::TotalKills, 0); }
void PlayerPrefLevelControllers::SetTotalKills(int totalKills) { store().setInt(Constants::TotalKills, totalKills); }
void PlayerPrefLevelControllers::IncreaseTotalKills() { SetTotalKills(wrappingAdd(GetTotalKills(), 1)); }
