#pragma once
// Every key of the preference store and every tag of the save file, with
// the exact strings stored. Several differ from their field names
// ("PlayerCurrentHalth", "MaximumLevelCompleted", "HeadShots").

#include <string>

class Constants {
public:
    Constants() = delete;

    static inline const std::string ItemId = "ItemId";
    static inline const std::string ItemAmount = "ItemAmount";
    static inline const std::string PlayerCurrentHealth = "PlayerCurrentHalth";
    static inline const std::string PlayerCurrentStamina = "PlayerCurrentStamina";
    static inline const std::string PlayerCurrentPosition = "PlayerCurrentPosition";
    static inline const std::string PlayerCurrentRotation = "PlayerCurrentRotation";
    static inline const std::string PlayerCurrentThrowObjects = "PlayerCurrentThrowObjects";
    static inline const std::string PlayerHunger = "PlayerHunger";
    static inline const std::string PlayerThirst = "PlayerThirst";
    static inline const std::string CurrentLevel = "CurrentLevel";
    static inline const std::string LastLevel = "LastLevel";
    static inline const std::string MaximumLevelsCompleted = "MaximumLevelCompleted";
    static inline const std::string Coins = "Coins";
    static inline const std::string HeadShotKills = "HeadShots";
    static inline const std::string TotalKills = "TotalKills";
    static inline const std::string HeadShotKillsInStoryMode = "HeadShotsStoryMode";
    static inline const std::string TotalKillsInStoryMode = "TotalKillsStoryMode";
    static inline const std::string isFirstTime = "isFirstTime";
    // The application's identifier in the platform's store; not a key. Set
    // from the "storeIdentifier" setting when the game starts.
    static inline std::string appURL = "com.frostline.frontier";
    static inline const std::string CamMode = "CamMode";
    static inline const std::string CamSensitivityHorizontal = "CamSensitivityHorizontal";
    static inline const std::string CamSensitivityVertical = "CamSensitivityVertical";

    // Keys used by the game flow that have no field of their own.
    static inline const std::string FirstTimePlay = "FirstTimePlay";
    static inline const std::string rateUs = "rateUs";
    static inline const std::string FirstTime = "FirstTime";
    static inline const std::string ScreenResX = "ScreenResX";
    static inline const std::string ScreenResY = "ScreenResY";

    // Inventory slot keys: the prefix and the slot number in decimal, nothing between.
    static std::string ItemIdKey(int slot) { return ItemId + std::to_string(slot); }
    static std::string ItemAmountKey(int slot) { return ItemAmount + std::to_string(slot); }

    static inline const std::string StorePagePrefix = "market://details?id=";
};
