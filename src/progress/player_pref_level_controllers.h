#pragma once
// The story level, the coin balance and the kill counters, read and changed
// straight in the preference store with the game's arithmetic.

namespace frost {
class StaticClassInfo;
}

class PlayerPrefLevelControllers {
public:
    PlayerPrefLevelControllers() = delete;
    // Every operation below, by name, for scenarios.
    static const frost::StaticClassInfo& typeInfo();

    static void SetCurrentLevel(int level);
    static int GetCurrentLevel();
    static void SetLastLevel(int level);
    static int GetLastLevel();
    static void SetMaximumLevelCompleted(int level);
    static int GetMaximumLevelCompleted();
    // Raises the current, last and maximum completed level by one each.
    static void IncreaseLevel();

    static int GetCoinsCount();
    static void SetCoinsCount(int coins);
    static void IncreaseCoinsCount(int coins);
    // Pays `coins`; refuses (false, balance unchanged) when it would go below 0.
    static bool DecreaseCoinsCount(int coins);

    static int GetHeadShotsStoryMode();
    static void SetHeadShotsStoryMode(int headShots);
    static int GetTotalKillsStoryMode();
    static void SetTotalKillsStoryMode(int totalKills);
    static int GetHeadShots();
    static void SetHeadShots(int headShots);
    static int GetTotalKills();
    static void SetTotalKills(int totalKills);
    static void IncreaseTotalKills();
};
