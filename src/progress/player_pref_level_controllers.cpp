/*
 * Keeps level progress, the coin balance and the kill counters as integers in the current world's
 * preference store, with no copy held here, so a getter reads the store and a setter writes it.
 * The methods that raise or pay read the stored value, add to it in 64 bits through one shared
 * helper that holds the result within a 32-bit int, and write it back through the plain setter.
 * Coins and total kills are read through a second helper that turns a negative value into 0, while
 * the other values come back as stored. Completing a level is the one change here that also asks
 * for a flush to disk.
 */
#include "progress/player_pref_level_controllers.h"

#include <climits>
#include <string>

#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "progress/stored_value_report.h"
#include "platform/store/storage.h"

namespace {

frost::World& world() { return frost::World::current(); }
frost::PreferenceStore& store() { return frost::prefs(world()); }

// The balance and counters are 32-bit signed. A sum past a limit stays at
// the limit rather than wrap round (a balance of 2147483647 plus one coin
// would otherwise be a debt), and says so once.
int addWithinLimits(const std::string& key, int value, long long change) {
    // The long long change widens the addition to 64 bits, so the sum is exact before it is
    // compared. An int addition could overflow, which is undefined in C++, before any test could
    // see it.
    const long long sum = value + change;
    if (sum >= INT_MIN && sum <= INT_MAX) return static_cast<int>(sum);
    const int limit = sum > INT_MAX ? INT_MAX : INT_MIN;
    reportStoredValue(world(), key + " would pass " + std::to_string(limit) + "; it stays at " + std::to_string(limit));
    return limit;
}

// A count the game only ever raises from 0: a negative one is read as 0.
int storedCount(const std::string& key) {
    const int value = store().getInt(key, 0);
    if (value >= 0) return value;
    reportStoredValue(world(), key + " holds " + std::to_string(value) + ", which is below 0; it counts as 0");
    return 0;
}

}  // namespace

void PlayerPrefLevelControllers::SetCurrentLevel(int level) { store().setInt(Constants::CurrentLevel, level); }
int PlayerPrefLevelControllers::GetCurrentLevel() { return store().getInt(Constants::CurrentLevel, 0); }
void PlayerPrefLevelControllers::SetLastLevel(int level) { store().setInt(Constants::LastLevel, level); }
// With nothing stored the answer is -1, not 0 as for the other levels, so a fresh store tells "no
// last level" apart from level 0.
int PlayerPrefLevelControllers::GetLastLevel() { return store().getInt(Constants::LastLevel, -1); }
void PlayerPrefLevelControllers::SetMaximumLevelCompleted(int level) {
    store().setInt(Constants::MaximumLevelsCompleted, level);
}
int PlayerPrefLevelControllers::GetMaximumLevelCompleted() {
    return store().getInt(Constants::MaximumLevelsCompleted, 0);
}

// Each of the three values rises from its own stored number; none is derived from another. On an
// empty store current goes from 0 to 1, last from -1 to 0 and maximum from 0 to 1, so last stays
// one behind current as long as nothing else sets them.
void PlayerPrefLevelControllers::IncreaseLevel() {
    const int current = GetCurrentLevel();
    const int last = GetLastLevel();
    const int maximum = GetMaximumLevelCompleted();
    SetCurrentLevel(addWithinLimits(Constants::CurrentLevel, current, 1));
    SetLastLevel(addWithinLimits(Constants::LastLevel, last, 1));
    SetMaximumLevelCompleted(addWithinLimits(Constants::MaximumLevelsCompleted, maximum, 1));
    // A completed level reaches the disk at once, and with it the inventory
    // and health that the level's end saved a moment before.
    frost::Storage::of(world()).flushThisFrame();
}

int PlayerPrefLevelControllers::GetCoinsCount() { return storedCount(Constants::Coins); }
// Stores the number unchecked. A negative balance written here is reported and read as 0 by
// GetCoinsCount.
void PlayerPrefLevelControllers::SetCoinsCount(int coins) { store().setInt(Constants::Coins, coins); }
// Starts from the balance as GetCoinsCount reads it, so a stored -20 raised by 50 becomes 50, not
// 30.
void PlayerPrefLevelControllers::IncreaseCoinsCount(int coins) {
    SetCoinsCount(addWithinLimits(Constants::Coins, GetCoinsCount(), coins));
}

// The test runs before any write, so a refusal leaves the store untouched. With 50 coins a price
// of 80 gives -30 and is refused, while a price of 50 gives 0 and is paid. The subtraction is done
// in 64 bits, as is the negation below, because -INT_MIN does not fit in an int.
bool PlayerPrefLevelControllers::DecreaseCoinsCount(int coins) {
    const long long after = static_cast<long long>(GetCoinsCount()) - coins;
    if (after < 0) return false;
    SetCoinsCount(addWithinLimits(Constants::Coins, GetCoinsCount(), -static_cast<long long>(coins)));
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
// Read as stored, without the floor at 0 that GetTotalKills applies.
int PlayerPrefLevelControllers::GetHeadShots() { return store().getInt(Constants::HeadShotKills, 0); }
void PlayerPrefLevelControllers::SetHeadShots(int headShots) { store().setInt(Constants::HeadShotKills, headShots); }
int PlayerPrefLevelControllers::GetTotalKills() { return storedCount(Constants::TotalKills); }
void PlayerPrefLevelControllers::SetTotalKills(int totalKills) { store().setInt(Constants::TotalKills, totalKills); }
void PlayerPrefLevelControllers::IncreaseTotalKills() {
    SetTotalKills(addWithinLimits(Constants::TotalKills, GetTotalKills(), 1));
}

// The table is built on the first call and shared afterwards. The quoted names are separate from
// the method names, so renaming a method leaves its string as it was, and a new operation can be
// found by name only once it is added here.
const frost::StaticClassInfo& PlayerPrefLevelControllers::typeInfo() {
    using P = PlayerPrefLevelControllers;
    static const frost::StaticClassInfo type = frost::StaticClassBuilder("PlayerPrefLevelControllers")
        .operation("SetCurrentLevel", &P::SetCurrentLevel)
        .operation("GetCurrentLevel", &P::GetCurrentLevel)
        .operation("SetLastLevel", &P::SetLastLevel)
        .operation("GetLastLevel", &P::GetLastLevel)
        .operation("SetMaximumLevelCompleted", &P::SetMaximumLevelCompleted)
        .operation("GetMaximumLevelCompleted", &P::GetMaximumLevelCompleted)
        .operation("IncreaseLevel", &P::IncreaseLevel)
        .operation("GetCoinsCount", &P::GetCoinsCount)
        .operation("SetCoinsCount", &P::SetCoinsCount)
        .operation("IncreaseCoinsCount", &P::IncreaseCoinsCount)
        .operation("DecreaseCoinsCount", &P::DecreaseCoinsCount)
        .operation("GetHeadShotsStoryMode", &P::GetHeadShotsStoryMode)
        .operation("SetHeadShotsStoryMode", &P::SetHeadShotsStoryMode)
        .operation("GetTotalKillsStoryMode", &P::GetTotalKillsStoryMode)
        .operation("SetTotalKillsStoryMode", &P::SetTotalKillsStoryMode)
        .operation("GetHeadShots", &P::GetHeadShots)
        .operation("SetHeadShots", &P::SetHeadShots)
        .operation("GetTotalKills", &P::GetTotalKills)
        .operation("SetTotalKills", &P::SetTotalKills)
        .operation("IncreaseTotalKills", &P::IncreaseTotalKills)
        .build();
    return type;
}
