/*
 * Starts a gameplay session and serves the HUD's buttons, fades, camera modes and scene changes.
 * Start gathers the scene's shared objects, then follows one of two paths by scene name: free play
 * puts the player at a random start point, while story mode clones the template of the stored
 * level, whose LevelController takes over the level's course. The kill total taken in Start is the
 * baseline for the session figures shown later. LevelController calls back into the HUD for the
 * fade, the ads, the camera mode and the way to the main menu.
 */
#include "flow/game_play_hud.h"

#include <cmath>
#include <string>

#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "kits/third_person_camera.h"
#include "platform/scene/scene_loader.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/save_scene_manager.h"
#include "services/ads_calling_manager.h"
#include "platform/store/storage.h"

using frost::GameObject;
using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
// Upper limit on the stored level, which runs from 0 to 19; templates in Levels beyond the
// twentieth are not started. LevelController's kLastLevel is this number minus one, so the two
// must change together.
constexpr int kStoryLevels = 20;
}

const TypeInfo& GamePlayHud::typeInfo() {
    // Built once, on the first call. The operation names matter beyond this table: invoke passes
    // "RestoreTimeScale" and "DelayedInventoryLoad" as strings, so a rename has to be made in both
    // places.
    static const TypeInfo type =
        TypeBuilder<GamePlayHud>("GamePlayHud")
            .field("Environments", &GamePlayHud::Environments)
            .field("Levels", &GamePlayHud::Levels)
            .field("fadeIn", &GamePlayHud::fadeIn)
            .field("fadeOut", &GamePlayHud::fadeOut)
            .privateField("saveSceneManager", &GamePlayHud::saveSceneManager)
            .privateField("playerReferences", &GamePlayHud::playerReferences)
            .privateField("i", &GamePlayHud::i)
            .field("freePlayModeLevelFail", &GamePlayHud::freePlayModeLevelFail)
            .field("totalKills", &GamePlayHud::totalKills)
            .field("sessionKills", &GamePlayHud::sessionKills)
            .field("sessionTime", &GamePlayHud::sessionTime)
            .field("totalKillsFailed", &GamePlayHud::totalKillsFailed)
            .field("sessionKillsFailed", &GamePlayHud::sessionKillsFailed)
            .field("sessionTimeFailed", &GamePlayHud::sessionTimeFailed)
            .privateField("sessionsKillsStarter", &GamePlayHud::sessionsKillsStarter, frost::Range{0, 2147483647})
            .field("positions", &GamePlayHud::positions)
            .field("wasted", &GamePlayHud::wasted)
            .field("wastedText", &GamePlayHud::wastedText)
            .field("deleteAll", &GamePlayHud::deleteAll)
            .privateField("adsCallingManager", &GamePlayHud::adsCallingManager)
            .field("rateUs", &GamePlayHud::rateUs)
            .field("UI", &GamePlayHud::UI)
            .field("UiButtonMountAction", &GamePlayHud::UiButtonMountAction)
            .field("UiButtonAttackRight", &GamePlayHud::UiButtonAttackRight)
            .field("UiButtonAttackLeft", &GamePlayHud::UiButtonAttackLeft)
            .field("UiButtonInventory", &GamePlayHud::UiButtonInventory)
            .field("UiButtonBuy", &GamePlayHud::UiButtonBuy)
            .field("UiButtonDefence", &GamePlayHud::UiButtonDefence)
            .field("UiButtonJump", &GamePlayHud::UiButtonJump)
            .field("AutoMode", &GamePlayHud::AutoMode)
            .field("SwipeMode", &GamePlayHud::SwipeMode)
            .field("isHorseMounted", &GamePlayHud::isHorseMounted)
            .field("sensivityHorizontalSlider", &GamePlayHud::sensivityHorizontalSlider)
            .field("sensivityVerticalSlider", &GamePlayHud::sensivityVerticalSlider)
            .field("PointingError", &GamePlayHud::PointingError)
            .field("autoModeWarningPanel", &GamePlayHud::autoModeWarningPanel)
            .operation("OnPauseMenuKillsUpdate", &GamePlayHud::OnPauseMenuKillsUpdate)
            .operation("SetCamera", &GamePlayHud::SetCamera)
            .operation("SetTimeScale", &GamePlayHud::SetTimeScale)
            .operation("RestoreTimeScale", &GamePlayHud::RestoreTimeScale)
            .operation("DelayedInventoryLoad", &GamePlayHud::DelayedInventoryLoad)
            .operation("FadeInFadeOutFunc", &GamePlayHud::FadeInFadeOutFunc)
            .operation("FadeInFadeOutSequence", &GamePlayHud::FadeInFadeOutSequence)
            .operation("CallAds", &GamePlayHud::CallAds)
            .operation("LoadSceneAsync", &GamePlayHud::LoadSceneAsync)
            .operation("RateUs", &GamePlayHud::RateUs)
            .operation("LevelFailed", &GamePlayHud::LevelFailed)
            .operation("WastedSetActive", &GamePlayHud::WastedSetActive)
            .operation("wastedSetActiveFalse", &GamePlayHud::wastedSetActiveFalse)
            .operation("FreePlayModeDead", &GamePlayHud::FreePlayModeDead)
            .operation("ResumeFreePlayMode", &GamePlayHud::ResumeFreePlayMode)
            .operation("LoadCurrentSceneAsync", &GamePlayHud::LoadCurrentSceneAsync)
            .operation("ClearPlayPrefs", &GamePlayHud::ClearPlayPrefs)
            .operation("ToggleCamera", &GamePlayHud::ToggleCamera)
            .operation("WarningPanelDeactivate", &GamePlayHud::WarningPanelDeactivate)
            .operation("SetFlagMounted", &GamePlayHud::SetFlagMounted)
            .operation("SetFlagUnMounted", &GamePlayHud::SetFlagUnMounted)
            .operation("SetHorseAsTarget", &GamePlayHud::SetHorseAsTarget)
            .operation("SetPlayerAsTarget", &GamePlayHud::SetPlayerAsTarget)
            .operation("SettingsPanelUpdate", &GamePlayHud::SettingsPanelUpdate)
            .operation("SetMoveSensitivityHorizontal", &GamePlayHud::SetMoveSensitivityHorizontal)
            .operation("SetMoveSensitivityVertical", &GamePlayHud::SetMoveSensitivityVertical)
            .operation("AnimateButton", &GamePlayHud::AnimateButton)
            .operation("AnimateJumpButton", &GamePlayHud::AnimateJumpButton)
            .operation("AnimateInventoryButton", &GamePlayHud::AnimateInventoryButton)
            .operation("AnimateAttackRButton", &GamePlayHud::AnimateAttackRButton)
            .operation("AnimateAttackLButton", &GamePlayHud::AnimateAttackLButton)
            .operation("AnimateBuyButton", &GamePlayHud::AnimateBuyButton)
            .operation("AnimateDefenceButton", &GamePlayHud::AnimateDefenceButton)
            .operation("GernadeUpdate", &GamePlayHud::GernadeUpdate)
            .operation("CheckFirstTimeOrNot", &GamePlayHud::CheckFirstTimeOrNot)
            .operation("SetFirstTimeCounter", &GamePlayHud::SetFirstTimeCounter)
            .operation("showBigBannerAd", &GamePlayHud::showBigBannerAd)
            .operation("ChangeCameraHeightIncrease", &GamePlayHud::ChangeCameraHeightIncrease)
            .operation("ChangeCameraHeightDecrease", &GamePlayHud::ChangeCameraHeightDecrease)
            .build();
    return type;
}

// A case-sensitive search anywhere in the name: "FreePlay" matches, "GamePlay" and "freeplay" do
// not. Renaming a scene can therefore switch its mode.
bool GamePlayHud::IsFreePlayScene(const std::string& sceneName) { return sceneName.find("Free") != std::string::npos; }

void GamePlayHud::OnCreate() {
    // Each listed environment is cloned; unlike Levels, this list is not a choice of one.
    for (const frost::Template& environment : Environments) world().instantiate(environment);
}

// The order matters: the ads manager is looked up before SetTimeScale and StartStoryLevel use it,
// the kill baseline is read before the first statistics update, and the player references are
// found before either mode needs them.
void GamePlayHud::Start() {
    adsCallingManager = world().findObjectOfType<AdsCallingManager>();
    // A missing key reads as 0, so a fresh or cleared store shows the pointing panel.
    if (prefs(world()).getInt(Constants::FirstTimePlay, 0) == 0) frost::setActive(PointingError.get(), true);
    SetTimeScale(1);
    // Baseline for the session's kills: if 40 are stored now and 47 later, the session shows 7.
    sessionsKillsStarter = PlayerPrefLevelControllers::GetTotalKills();
    playerReferences = world().findObjectOfType<PlayerReferences>();
    if (IsFreePlayScene(world().activeSceneName()))
        StartFreePlay();
    else
        StartStoryLevel();
    SetCamera(0);
    // Besides filling the texts this shows the big banner, which is why Start hides it again in
    // its last step.
    OnPauseMenuKillsUpdate();
    if (GameObject* camera = world().findWithTag("MainCamera")) {
        world().log().info(camera->name());
        if (auto* thirdPerson = camera->getComponent<kits::ThirdPersonCamera>()) {
            // The same values as swipe mode, applied here to the object tagged MainCamera.
            thirdPerson->rotationSmoothing = 6;
            if (thirdPerson->lockCamera) thirdPerson->lockCamera = false;
        }
    } else {
        world().log().warning("GamePlayHud: the scene has no object tagged MainCamera");
    }
    // 0 is swipe mode, matching the SetCamera call above. LevelController::Start reads this key to
    // choose the camera mode, so a mode kept from an earlier session does not come back.
    prefs(world()).setInt(Constants::CamMode, 0);
    if (AutoMode) AutoMode->gameObject().setActive(false);
    if (SwipeMode) SwipeMode->gameObject().setActive(true);
    if (adsCallingManager) adsCallingManager->HideBigBanner();
}

// Returns a level that is certain to be an index into Levels, or -1 when there are no templates.
// With 12 templates, a stored 11 is returned as it is, while a stored 12 or -1 is logged and
// becomes 0.
int GamePlayHud::ValidStoredLevel() {
    const int level = PlayerPrefLevelControllers::GetCurrentLevel();
    // The smaller of the two limits counts: 25 templates give 20, 12 templates give 12.
    const int count = std::min(static_cast<int>(Levels.size()), kStoryLevels);
    if (level >= 0 && level < count) return level;
    if (count == 0) {
        world().log().error("GamePlayHud: the scene has no level templates; no level is started");
        return -1;
    }
    // The stored value is named as stored; levels are shown to people from 1.
    world().log().error(Constants::CurrentLevel + " " + std::to_string(level) +
                        " is not a level of this scene (it stores levels 1 to " + std::to_string(count) + " as 0 to " +
                        std::to_string(count - 1) + "); starting level 1");
    // The store is corrected along with the result, because StartStoryLevel and LevelController
    // read the current level from it again.
    PlayerPrefLevelControllers::SetCurrentLevel(0);
    return 0;
}

void GamePlayHud::StartStoryLevel() {
    saveSceneManager = world().findObjectOfType<SaveSceneManager>();
    const int level = ValidStoredLevel();
    if (level < 0) return;
    // Stored levels count from 0 and reported ones from 1, so a stored 4 is announced as level 5.
    if (adsCallingManager) adsCallingManager->LevelStart(level + 1);
    GameObject* clone = world().instantiate(Levels[static_cast<std::size_t>(level)], {0, 0, 0}, {});
    if (clone == nullptr) return;  // an emptied level template: the session stops where the clone failed
    if (playerReferences) frost::setText(playerReferences->coinsText.get(), std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
    const auto* controller = clone->getComponent<LevelController>();
    if (controller == nullptr) world().log().error("GamePlayHud: level template " + Levels[static_cast<std::size_t>(level)].path + " has no LevelController");
    // The saved scene is not loaded for the first level, nor for a cut-scene level. A template
    // without a LevelController counts as having no cut scene, so the load still goes ahead.
    if (PlayerPrefLevelControllers::GetCurrentLevel() != 0 && !(controller && controller->dependOnCutScene))
        invoke("DelayedInventoryLoad", 0.5f);
}

void GamePlayHud::StartFreePlay() {
    if (!playerReferences) {
        world().log().error("GamePlayHud: the free-play scene has no PlayerReferences");
        return;
    }
    frost::setText(playerReferences->coinsText.get(), std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
    GameObject* player = playerReferences->player.get();
    // Tested before drawing a number, since an empty list has no index to draw.
    if (positions.empty()) {
        world().log().error("GamePlayHud: the free-play scene has no start points");
    } else if (player) {
        // The result is used as an index without a further check, so it relies on range leaving
        // out its upper bound: 4 points give 0 to 3. If the chosen reference is empty, the player
        // stays in place.
        const int k = world().random().range(0, static_cast<int>(positions.size()));
        if (GameObject* start = positions[static_cast<std::size_t>(k)].get()) player->setPosition(start->position());
    }
    GernadeUpdate();
}

// Runs from Start and each time the pause menu's refresher is enabled. The session figure is
// derived from the stored total, so nothing has to count kills separately.
void GamePlayHud::OnPauseMenuKillsUpdate() {
    const int total = PlayerPrefLevelControllers::GetTotalKills();
    frost::setText(sessionKills.get(), std::to_string(total - sessionsKillsStarter));
    frost::setText(totalKills.get(), std::to_string(total));
    frost::setText(sessionTime.get(), PlayMinutes());
    if (adsCallingManager) adsCallingManager->ShowBigBanner();
}

// Whole minutes of the game clock, which counts from the application's start.
std::string GamePlayHud::PlayMinutes() const {
    // The small addition lets a clock that rounding has left a hair under a full minute count as
    // that minute; otherwise the value is cut down, so 119 seconds give "1 m".
    const auto minutes = static_cast<long long>(std::floor((world().time().time() + frost::kTimeEpsilon) / 60.0));
    return std::to_string(minutes) + " m";
}

void GamePlayHud::SetCamera(int mode) {
    // Callers may pass a value straight from the store, as LevelController::Start does; anything
    // but 0 or 1 leaves the camera and its buttons unchanged.
    if (mode != 0 && mode != 1) return;
    ShowCameraMode(PlayerCamera("SetCamera"), mode == 1);
}

// Auto mode: locked behind its target, smoothing 1; swipe mode: unlocked, 6.
void GamePlayHud::ShowCameraMode(kits::ThirdPersonCamera* camera, bool autoMode) {
    // The camera may be null; the two mode buttons are switched even then.
    if (camera) {
        camera->lockCamera = autoMode;
        camera->rotationSmoothing = autoMode ? 1.0f : 6.0f;
    }
    if (AutoMode) AutoMode->gameObject().setActive(autoMode);
    if (SwipeMode) SwipeMode->gameObject().setActive(!autoMode);
}

void GamePlayHud::SetTimeScale(float timeScaleToSet) {
    if (adsCallingManager) adsCallingManager->HideBigBanner();
    world().time().setTimeScale(timeScaleToSet);
    // Whatever scale was asked for, RestoreTimeScale is queued with a delay of 1 and puts it back
    // to 1.
    invoke("RestoreTimeScale", 1);
}

void GamePlayHud::RestoreTimeScale() { world().time().setTimeScale(1); }

void GamePlayHud::DelayedInventoryLoad() {
    if (saveSceneManager)
        saveSceneManager->LoadScene();
    else
        world().log().warning("GamePlayHud.DelayedInventoryLoad: the scene has no SaveSceneManager");
}

void GamePlayHud::FadeInFadeOutFunc() {
    // Shown at once, before the sequence starts, so the sequence only has to swap and hide the
    // panels.
    frost::setActive(fadeIn.get(), true);
    startSequence(FadeInFadeOutSequence(2));
}

// With the 2 seconds passed above, the whole fade lasts 4: fadeIn until 2, then fadeOut until 4.
// LevelController's usual completion wait is also 4, so its scene change falls at the end of the
// fade.
frost::Sequence GamePlayHud::FadeInFadeOutSequence(float waitTime) {
    co_await frost::WaitForSeconds(waitTime);
    frost::setActive(fadeIn.get(), false);
    frost::setActive(fadeOut.get(), true);
    co_await frost::WaitForSeconds(2);
    frost::setActive(fadeOut.get(), false);
}

void GamePlayHud::CallAds() {
    // Searches again if Start found no manager, or if this is called before Start has run.
    if (!adsCallingManager) adsCallingManager = world().findObjectOfType<AdsCallingManager>();
    if (adsCallingManager) adsCallingManager->showAdds();
}

void GamePlayHud::LoadSceneAsync(const std::string& sceneName) {
    if (adsCallingManager) {
        adsCallingManager->HideBigBanner();
        // Reported while the stored level is still readable as the one being left, again counted
        // from 1. The scene is loaded even without an ads manager.
        adsCallingManager->backToHome(PlayerPrefLevelControllers::GetCurrentLevel() + 1);
    }
    frost::SceneLoader::load(sceneName);
}

void GamePlayHud::RateUs() {
    // LevelController::OfferRateUs shows the panel only while this value is 0, so one press ends
    // the offers until the store is cleared.
    prefs(world()).setInt(Constants::rateUs, 1);
    world().application().openUrl(Constants::StorePagePrefix + Constants::appURL);
}
