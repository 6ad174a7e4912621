// A script's private fields: declared in their place, so that scenarios
// read them and the dump shows them, apart under "private"; no data file
// gives one, and the schemas leave them out.

#include <gtest/gtest.h>

#include <string>

#include "game/game_types.h"
#include "platform/core/world.h"
#include "platform/data/content_schema.h"
#include "platform/data/dump.h"
#include "support/bad_scene.h"
#include "support/game_content.h"
#include "world/area_triggers.h"

namespace {

// The scripts' private state, as the game keeps it.
const char* const kPrivateFields[] = {
    "GamePlayHud.saveSceneManager", "GamePlayHud.playerReferences", "GamePlayHud.i",
    "GamePlayHud.sessionsKillsStarter", "GamePlayHud.adsCallingManager", "LevelController.levelFlag",
    "LevelController.adsFlag", "LevelController.playerReferences", "LevelController.carraigeItemsSelector",
    "LevelController.adsCallingManager", "MainMenuQualityController.adsCallingManager",
    "MainMenuQualityController.crossPromoManager", "MainMenuQualityController.json_Parsing",
    "MainMenuQualityController.soundFlag", "RewardOnKill.instantiatingObjects", "BuyItemsWeaponsAmo.saveSceneManager",
    "BuyItemsWeaponsAmo.instantiatingObjects", "BuyItemsWeaponsAmo.playerReferences", "BuyItemsWeaponsAmo.audioSource",
    "BuyItemsWeaponsAmo.amoMultiplyer", "BuyItemsWeaponsAmo.gernadeMultiplayer", "HungerThirstPicker.playerReferences",
    "PlayerVitals.thirst", "PlayerVitals.thirstLevel", "PlayerVitals.hunger", "PlayerVitals.hungerLevel",
    "PlayerVitals.playerController", "OffScreenEnemyPointer.target", "OffScreenEnemyPointer.v_diff",
    "OffScreenEnemyPointer.atan2", "TrainActionTrigger.levelController", "FinalPointAndOtherConditions.levelController",
    "FinalPointAndOtherConditions.flag", "BombCounter.flag", "BreakBottle.audioSource", "BreakBottle.flag",
    "PercentPathMover.currentPathPercent", "FollowPlayerLion.player", "ScoreSlot.value", "ScoreSlot.score", "FX.num",
    "TypewritterEffectNew.m_partialText", "TypewritterEffectNew.m_cumulativeDeltaTime", "TypewritterEffectNew.flag",
    "TypewritterEffectNew.m_label", "TutorialTextTrigger.playerReferences", "TutorialTextTrigger.chatFlag",
    "SettingsPanelRefresher.gamePlayHud", "LoadingProgressText.flagA", "EnemyDestroyCounter.levelController",
};

// Holds the scripts' private fields to one rule from four sides: the type registry marks them
// private, the loader refuses them in data, the scene schema leaves them out, and a component's
// dump sets them apart. The first test walks the whole list of names through the registry; the
// others take BreakBottle as their example, which has a public field, bottleToInstantiate, beside
// the private flag and audioSource. A private field is covered by the walk only once its name is
// in the list.
TEST(PrivateFieldsTest, TheScriptsPrivateStateIsDeclaredPrivate) {
    for (const std::string name : kPrivateFields) {
        // "BreakBottle.flag" splits at its first dot into the type BreakBottle and the field flag.
        const auto dot = name.find('.');
        const frost::TypeInfo* type = frost::TypeRegistry::global().find(name.substr(0, dot));
        // Both lookups can give null and their results are used right after, so a miss ends the
        // test; a field that is merely public is reported and the walk goes on.
        ASSERT_NE(type, nullptr) << name;
        const frost::FieldInfo* field = type->field(name.substr(dot + 1));
        ASSERT_NE(field, nullptr) << name << " is not declared";
        EXPECT_TRUE(field->isPrivate()) << name << " is declared public";
    }
}

TEST(PrivateFieldsTest, NoDataFileGivesOne) {
    const auto error = testing_support::loadErrorOf(R"({"type": "BreakBottle", "flag": true})");
    ASSERT_TRUE(error) << "a private flag was loaded";
    EXPECT_NE(error->find("Bad.json: objects[0].components[0].flag: a private field of BreakBottle, which the script "
                          "keeps for itself; data gives its public fields only"),
              std::string::npos)
        << *error;
    // One letter short of bottleToInstantiate. The closing bracket in the expected text matters:
    // with flag or audioSource offered after the public name, it would not match.
    const auto typo = testing_support::loadErrorOf(R"({"type": "BreakBottle", "bottleToInstantiat": null})");
    ASSERT_TRUE(typo);
    EXPECT_NE(typo->find("(it has bottleToInstantiate)"), std::string::npos) << "the public ones alone are offered: " << *typo;
    const frost::Json component = frost::sceneSchema()["$defs"]["type.BreakBottle"]["properties"];
    // Finding the public field shows that the lookup reached the right schema entry; without it
    // the two absences below could come from a wrong path.
    EXPECT_TRUE(component.contains("bottleToInstantiate"));
    EXPECT_FALSE(component.contains("flag"));
    EXPECT_FALSE(component.contains("audioSource"));
}

TEST(PrivateFieldsTest, TheDumpShowsThemApart) {
    testing_support::GameWorld world;
    frost::GameObject& bottle = world.createObject("Bottle");
    world.addComponent(bottle, frost::typeOf<BreakBottle>());
    // The component just added is the last one. No step has run, so its private fields still hold
    // their defaults.
    const frost::Json dump = frost::dumpComponent(*bottle.components().back());
    // The private part is compared whole, so a private field added to BreakBottle must be added
    // here too.
    EXPECT_EQ(dump["private"], frost::Json::parse(R"({"audioSource": null, "flag": false})"));
    EXPECT_TRUE(dump.contains("bottleToInstantiate"));
    EXPECT_FALSE(dump.contains("flag"));
}

}  // namespace
