/*
 * Drives one story level from placement to the next scene load. Start prepares the scene and, for
 * a cut-scene level, sets the ending going at once; in other levels, the task, arrival, dialogue
 * and failure calls compete through BeginEnd, and the first one sets levelFlag. The winner starts
 * a fade on the HUD and, beside it, a sequence that waits, updates the stored level if the level
 * was completed, and loads the scene again. On the last level, EndGame cuts that sequence short
 * and leaves for the main menu.
 */
#include "flow/level_controller.h"

#include <string>

#include "flow/game_play_hud.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "platform/scene/scene_loader.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/save_scene_manager.h"
#include "services/ads_calling_manager.h"
#include "platform/store/storage.h"

using frost::GameObject;
using frost::Sequence;
using frost::TypeBuilder;
using frost::TypeInfo;
using frost::WaitForSeconds;

namespace {
// Counted from 0 like the stored level, so this is the twentieth; it must stay one below
// kStoryLevels in the HUD.
constexpr int kLastLevel = 19;
// Equal to the length of the HUD's fade, 2 seconds in and 2 out, so the reload comes as the fade
// ends.
constexpr float kCompletionWait = 4;
// Has to stay longer than the wait of 1 in EndGame. If it ran out first, the waiting sequence
// would go on to raise the level and load the story scene.
constexpr float kEndThemeWait = 5;
}  // namespace

const TypeInfo& LevelController::typeInfo() {
    // FinalPositionArrived is registered under one name for both overloads; the casts pick which
    // overload each entry means.
    static const TypeInfo type =
        TypeBuilder<LevelController>("LevelController")
            .field("dependOnCutScene", &LevelController::dependOnCutScene)
            .field("cutSceneTime", &LevelController::cutSceneTime, frost::Range{0, 3600})
            .field("dependOnFinalPointArrival", &LevelController::dependOnFinalPointArrival)
            .field("dependOnZombiesKill", &LevelController::dependOnZombiesKill)
            .field("enemiesToKillCount", &LevelController::enemiesToKillCount, frost::Range{0, 1000})
            .field("dependOnPickups", &LevelController::dependOnPickups)
            .field("itemsToPickCount", &LevelController::itemsToPickCount, frost::Range{0, 1000})
            .field("playerPosition", &LevelController::playerPosition)
            .field("cameraPosition", &LevelController::cameraPosition)
            .field("horsePosition", &LevelController::horsePosition)
            .field("horseCarraigePosition", &LevelController::horseCarraigePosition)
            .privateField("levelFlag", &LevelController::levelFlag)
            .field("gamePlayHud", &LevelController::gamePlayHud)
            .field("saveSceneManager", &LevelController::saveSceneManager)
            .privateField("adsFlag", &LevelController::adsFlag)
            .privateField("playerReferences", &LevelController::playerReferences)
            .field("gameEndTheme", &LevelController::gameEndTheme)
            .field("isItemToEnables", &LevelController::isItemToEnables)
            .field("itemsToEnable", &LevelController::itemsToEnable)
            .privateField("carraigeItemsSelector", &LevelController::carraigeItemsSelector)
            .privateField("adsCallingManager", &LevelController::adsCallingManager)
            .operation("LoadInventory", &LevelController::LoadInventory)
            .operation("OneTaskCompleted", &LevelController::OneTaskCompleted)
            .operation("FinalPositionArrived", static_cast<void (LevelController::*)()>(&LevelController::FinalPositionArrived))
            .operation("FinalPositionArrived", static_cast<void (LevelController::*)(float)>(&LevelController::FinalPositionArrived))
            .operation("ChatLevelComplete", &LevelController::ChatLevelComplete)
            .operation("LevelFailed", &LevelController::LevelFailed)
            .operation("LoadNextLevel", &LevelController::LoadNextLevel)
            .operation("LoadNextLevelWithFadeEffectCutScene", &LevelController::LoadNextLevelWithFadeEffectCutScene)
            .operation("LoadCurrentLevel", &LevelController::LoadCurrentLevel)
            .operation("EndGame", &LevelController::EndGame)
            .build();
    return type;
}

void LevelController::Start() {
    playerReferences = world().findObjectOfType<PlayerReferences>();
    saveSceneManager = world().findObjectOfType<SaveSceneManager>();
    adsCallingManager = world().findObjectOfType<AdsCallingManager>();
    gamePlayHud = world().findObjectOfType<GamePlayHud>();
    carraigeItemsSelector = world().findObjectOfType<CarraigeItemsSelector>();

    if (dependOnCutScene) {
        // A cut-scene level completes by itself; nothing else may end it.
        levelFlag = true;
        // The sequence uses gamePlayHud before its first wait, so the lookups above must come
        // first.
        startSequence(LoadNextLevelWithFadeEffectCutScene(cutSceneTime));
    }

    GameObject* player = playerReferences ? playerReferences->player.get() : nullptr;
    GameObject* camera = playerReferences ? playerReferences->playerCamera.get() : nullptr;
    GameObject* horse = playerReferences ? playerReferences->horse.get() : nullptr;
    PlaceAt(playerPosition, player);
    PlaceAt(cameraPosition, camera);
    PlaceAt(horsePosition, horse);
    PlaceAt(horseCarraigePosition, playerReferences ? playerReferences->horseCarraige.get() : nullptr);

    if (dependOnCutScene) {
        // The cut scene plays without the player, horse, camera and HUD. In the other branch the
        // horse is left in whatever state the scene gives it.
        frost::setActive(player, false);
        frost::setActive(horse, false);
        frost::setActive(camera, false);
        if (gamePlayHud) frost::setActive(gamePlayHud->UI.get(), false);
    } else {
        frost::setActive(player, true);
        frost::setActive(camera, true);
        if (gamePlayHud) gamePlayHud->SetCamera(prefs(world()).getInt(Constants::CamMode, 0));
    }

    if (isItemToEnables) {
        if (!carraigeItemsSelector) carraigeItemsSelector = world().findObjectOfType<CarraigeItemsSelector>();
        const int index = static_cast<int>(itemsToEnable);
        // The index is checked against both the three known variants and the actual list, which
        // may be shorter: BoxesAntiques is 2 and needs at least three items.
        if (carraigeItemsSelector && index >= 0 && index <= 2 &&
            static_cast<std::size_t>(index) < carraigeItemsSelector->items.size())
            frost::setActive(carraigeItemsSelector->items[static_cast<std::size_t>(index)].get(), true);
    }

    // Only the first level refills health here; on later levels this method leaves it alone.
    if (PlayerPrefLevelControllers::GetCurrentLevel() == 0 && player)
        if (auto* controller = player->getComponent<kits::PlayerController>())
            controller->SetHealth(controller->maxHealth);

    invoke("LoadInventory", 0.3f);
    // Undoes any scale still in force, such as the 0.2 that EndGame sets.
    world().time().setTimeScale(1);
}

void LevelController::PlaceAt(const frost::Ref<GameObject>& point, GameObject* object) {
    // Either side may be missing: a level without a given point leaves that object where it
    // stands.
    if (point && object) object->setPosition(point->position());
}

void LevelController::LoadInventory() {
    if (saveSceneManager) saveSceneManager->LoadInventory();
}

void LevelController::IgnoreAfterEnd(const char* operation) {
    world().log().info("LevelController: level " + std::to_string(PlayerPrefLevelControllers::GetCurrentLevel() + 1) +
                       " has already ended; " + operation + " ignored");
}

// Claims the level's single ending. A caller may start an ending only on true; the flag is set
// before any wait begins, so a death during the 4 seconds after a win is turned away.
bool LevelController::BeginEnd(const char* operation) {
    if (levelFlag) {
        IgnoreAfterEnd(operation);
        return false;
    }
    levelFlag = true;
    return true;
}

void LevelController::CompleteWithFade(float waitTime) {
    // Set on this path alone, which keeps won() false for failures and cut scenes.
    won_ = true;
    if (gamePlayHud) gamePlayHud->FadeInFadeOutFunc();
    startSequence(LoadNextLevel(waitTime));
}

// Counts down the level's own field. With enemiesToKillCount at 3, the calls leave 2, 1 and 0, and
// the third completes the level. If both conditions are set, only kills are counted; if neither
// is, the call does nothing.
void LevelController::OneTaskCompleted() {
    if (levelFlag) {
        IgnoreAfterEnd("OneTaskCompleted");
        return;
    }
    int remaining;
    if (dependOnZombiesKill)
        remaining = --enemiesToKillCount;
    else if (dependOnPickups)
        remaining = --itemsToPickCount;
    else
        return;
    if (remaining <= 0 && BeginEnd("OneTaskCompleted")) CompleteWithFade(kCompletionWait);
}

void LevelController::FinalPositionArrived() { FinalPositionArrived(kCompletionWait); }

void LevelController::FinalPositionArrived(float wait) {
    if (BeginEnd("FinalPositionArrived")) CompleteWithFade(wait);
}

void LevelController::ChatLevelComplete() {
    if (BeginEnd("ChatLevelComplete")) CompleteWithFade(kCompletionWait);
}

void LevelController::LevelFailed() {
    if (!BeginEnd("LevelFailed")) return;
    // A failure can arrive before Start has filled the reference, so the HUD is looked up again if
    // needed.
    if (!gamePlayHud) gamePlayHud = world().findObjectOfType<GamePlayHud>();
    if (gamePlayHud) gamePlayHud->FadeInFadeOutFunc();
    startSequence(LoadCurrentLevel(kCompletionWait));
}

void LevelController::OfferRateUs() {
    const int level = PlayerPrefLevelControllers::GetCurrentLevel();
    // Stored 5 to 7 are the levels shown as 6 to 8. The panel appears until GamePlayHud::RateUs
    // stores 1.
    if (level >= 5 && level <= 7 && prefs(world()).getInt(Constants::rateUs, 0) == 0 && gamePlayHud)
        frost::setActive(gamePlayHud->rateUs.get(), true);
}

Sequence LevelController::LoadNextLevel(float waitTime) {
    OfferRateUs();
    if (PlayerPrefLevelControllers::GetCurrentLevel() == kLastLevel) {
        frost::setActive(gameEndTheme.get(), true);
        startSequence(EndGame());
        // Starting over from the first level is stored here because IncreaseLevel below is not
        // reached on the last level.
        PlayerPrefLevelControllers::SetCurrentLevel(0);
        frost::Storage::of(world()).flushThisFrame();  // the story's end, as a completed level
        co_await WaitForSeconds(kEndThemeWait);  // the game end stops this sequence before the wait is over
    }
    // adsFlag is shared by the three loading sequences, so one level asks for ads at most once
    // through them.
    if (!adsFlag) {
        adsFlag = true;
        if (gamePlayHud) gamePlayHud->CallAds();
    }
    if (saveSceneManager) saveSceneManager->SaveScene();
    co_await WaitForSeconds(waitTime);
    // Must come before IncreaseLevel, or the win would be reported for the following level. A
    // stored 4 is reported as 5.
    if (adsCallingManager) adsCallingManager->LevelWinAnalytics(PlayerPrefLevelControllers::GetCurrentLevel() + 1);
    PlayerPrefLevelControllers::IncreaseLevel();
    // The name lacks "Free", so the HUD's Start takes the story path and clones the level now
    // stored.
    frost::SceneLoader::load("GamePlay");
}

Sequence LevelController::LoadNextLevelWithFadeEffectCutScene(float waitTime) {
    OfferRateUs();
    if (!adsFlag) {
        adsFlag = true;
        if (gamePlayHud) gamePlayHud->CallAds();
    }
    // Splits the cut scene so the fade begins 3 seconds before its end: with a time of 10, the
    // fade starts at 7 and the next scene loads at 10. The split presumes a time of at least 3.
    co_await WaitForSeconds(waitTime - 3);
    if (gamePlayHud) gamePlayHud->FadeInFadeOutFunc();
    co_await WaitForSeconds(3);
    if (PlayerPrefLevelControllers::GetCurrentLevel() == kLastLevel) {
        frost::setActive(gameEndTheme.get(), true);
        startSequence(EndGame());
        co_await WaitForSeconds(kEndThemeWait);  // stopped by the game end, as above
    }
    PlayerPrefLevelControllers::IncreaseLevel();
    frost::SceneLoader::load("GamePlay");
}

Sequence LevelController::LoadCurrentLevel(float waitTime) {
    if (!adsFlag) {
        adsFlag = true;
        if (gamePlayHud) gamePlayHud->CallAds();
    }
    co_await WaitForSeconds(waitTime);
    // The stored level has not been touched, so the same level starts again.
    frost::SceneLoader::load("GamePlay");
}

Sequence LevelController::EndGame() {
    world().time().setTimeScale(0.2f);
    co_await WaitForSeconds(1);
    if (gamePlayHud) gamePlayHud->LoadSceneAsync("MainMenu");
    // Stops the sequence that started this one while it is still in its longer wait; otherwise it
    // would load the story scene over the main menu. It also ends this sequence, so it has to come
    // last.
    stopAllSequences();
}
