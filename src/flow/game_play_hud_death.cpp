// GamePlayHud: the player's death. In story mode the level fails and starts
// again; in free play the death panel shows the session and offers a paid
// revival. Also the scene reload and the reset of all stored progress.

#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "platform/scene/scene_loader.h"
#include "platform/core/world.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/save_scene_manager.h"
#include "services/ads_calling_manager.h"
#include "platform/store/storage.h"

// A level ends once: after its completion or failure, a later failure would
// show a second interstitial and report a loss beside the win.
void GamePlayHud::LevelFailed() {
    auto* level = world().findObjectOfType<LevelController>();
    if (level && level->ended()) {
        world().log().warning("GamePlayHud.LevelFailed: level " +
                              std::to_string(PlayerPrefLevelControllers::GetCurrentLevel() + 1) +
                              " has already ended; ignored");
        return;
    }
    startSequence(wastedSetActiveFalse(2));
    if (level)
        level->LevelFailed();
    else
        world().log().warning("GamePlayHud.LevelFailed: the scene has no level to fail");
    if (adsCallingManager) {
        adsCallingManager->showAdds();
        adsCallingManager->LevelFailAnalytics(PlayerPrefLevelControllers::GetCurrentLevel() + 1);
    }
}

frost::Sequence GamePlayHud::wastedSetActiveFalse(float waitTime) {
    co_await frost::WaitForSeconds(waitTime);
    if (wasted)
        wasted->setActive(false);
    else
        world().log().error("WastedNull");
}

void GamePlayHud::WastedSetActive() {
    frost::setActive(wasted.get(), true);
    if (IsFreePlayScene(world().activeSceneName()) && adsCallingManager) adsCallingManager->showAdds();
}

void GamePlayHud::FreePlayModeDead() {
    frost::setActive(wasted.get(), false);
    frost::setActive(freePlayModeLevelFail.get(), true);
    const int total = PlayerPrefLevelControllers::GetTotalKills();
    frost::setText(sessionKillsFailed.get(), std::to_string(total - sessionsKillsStarter));
    frost::setText(totalKillsFailed.get(), std::to_string(total));
    frost::setText(sessionTimeFailed.get(), PlayMinutes());
}

void GamePlayHud::ResumeFreePlayMode(int coinsToPay) {
    if (!PlayerPrefLevelControllers::DecreaseCoinsCount(coinsToPay)) {
        if (wastedText) frost::setText(wastedText->getComponent<frost::TextLabel>(), kNotEnoughCoins);
        return;
    }
    frost::GameObject* player = playerReferences ? playerReferences->player.get() : nullptr;
    if (auto* controller = player ? player->getComponent<kits::PlayerController>() : nullptr)
        controller->SetHealth(controller->maxHealth);
    frost::Storage::of(world()).flushThisFrame();  // a paid revival is never lost to a power cut
    if (wastedText) frost::setActive(wastedText->parent(), false);
}

void GamePlayHud::LoadCurrentSceneAsync() {
    if (adsCallingManager) adsCallingManager->HideBigBanner();
    frost::SceneLoader::load(world().activeSceneName());
}

void GamePlayHud::ClearPlayPrefs() {
    prefs(world()).deleteAll();
    if (saveSceneManager) {
        saveSceneManager->ResetInventoryAndPlayer();
    } else {
        world().log().warning("GamePlayHud.ClearPlayPrefs: this scene has no save manager; the stored inventory and "
                              "player are reset all the same");
        SaveSceneManager::ResetStoredInventoryAndPlayer(world());
    }
}
