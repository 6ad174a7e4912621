/*
 * Declares the component that drives the gameplay scene, with its members defined across three
 * source files: start and services, controls, and death. Control enters through OnCreate and
 * Start, through the operations that typeInfo registers by name, and through the panel refreshers.
 * Start fills adsCallingManager, playerReferences and sessionsKillsStarter, and the later methods
 * build on them.
 */
#pragma once
// The gameplay scene's controller: starts the session (story level or
// free-play start point), runs the HUD and its controls (camera modes, the
// horse's camera target, sensitivities, button animations, the grenade
// label), and offers the flow's common services: camera mode, time scale,
// the screen fade, interstitials and leaving for another scene.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/core/template.h"
#include "platform/ui/animator.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace kits {
// Declarations suffice here, as these classes appear only behind pointers, pointers to members and
// frost::Ref; the sources that use their members include the full headers.
class ThirdPersonCamera;
}
class SaveSceneManager;
class PlayerReferences;
class AdsCallingManager;

class GamePlayHud : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<frost::Template> Environments;
    // The position in this list is the stored level number, so index 0 is level 1, and reordering
    // the entries changes which level a saved number starts.
    std::vector<frost::Template> Levels;
    frost::Ref<frost::GameObject> fadeIn;
    frost::Ref<frost::GameObject> fadeOut;
    frost::Ref<frost::GameObject> freePlayModeLevelFail;
    frost::Ref<frost::TextLabel> totalKills;
    frost::Ref<frost::TextLabel> sessionKills;
    frost::Ref<frost::TextLabel> sessionTime;
    // These three labels belong to the death panel and are filled by FreePlayModeDead; the three
    // above are filled by OnPauseMenuKillsUpdate.
    frost::Ref<frost::TextLabel> totalKillsFailed;
    frost::Ref<frost::TextLabel> sessionKillsFailed;
    frost::Ref<frost::TextLabel> sessionTimeFailed;
    std::vector<frost::Ref<frost::GameObject>> positions;
    frost::Ref<frost::GameObject> wasted;
    frost::Ref<frost::GameObject> wastedText;
    bool deleteAll = false;
    frost::Ref<frost::GameObject> rateUs;
    frost::Ref<frost::GameObject> UI;
    frost::Ref<frost::Animator> UiButtonMountAction;
    frost::Ref<frost::Animator> UiButtonAttackRight;
    frost::Ref<frost::Animator> UiButtonAttackLeft;
    frost::Ref<frost::Animator> UiButtonInventory;
    frost::Ref<frost::Animator> UiButtonBuy;
    frost::Ref<frost::Animator> UiButtonDefence;
    frost::Ref<frost::Animator> UiButtonJump;
    frost::Ref<frost::TextLabel> AutoMode;
    frost::Ref<frost::TextLabel> SwipeMode;
    // Written by SetFlagMounted and SetFlagUnMounted; while it is false, ToggleCamera refuses to
    // change the mode.
    bool isHorseMounted = false;
    frost::Ref<frost::Slider> sensivityHorizontalSlider;
    frost::Ref<frost::Slider> sensivityVerticalSlider;
    frost::Ref<frost::GameObject> PointingError;
    frost::Ref<frost::GameObject> autoModeWarningPanel;

    void OnCreate() override;
    void Start() override;

    void OnPauseMenuKillsUpdate();
    void SetCamera(int mode);
    void SetTimeScale(float timeScaleToSet);
    void RestoreTimeScale();
    void DelayedInventoryLoad();
    void FadeInFadeOutFunc();
    frost::Sequence FadeInFadeOutSequence(float waitTime);
    void CallAds();
    void LoadSceneAsync(const std::string& sceneName);
    void RateUs();

    // Death, the wasted banner and the free-play revival.
    void LevelFailed();
    void WastedSetActive();
    frost::Sequence wastedSetActiveFalse(float waitTime);
    void FreePlayModeDead();
    // Payment comes first: if the coins cannot be deducted, wastedText shows kNotEnoughCoins and
    // the player's health is not touched. After payment, health is set to the controller's
    // maxHealth.
    void ResumeFreePlayMode(int coinsToPay);
    void LoadCurrentSceneAsync();
    // Empties the whole store first and then resets inventory and player, through the save manager
    // or, without one, through its static function.
    void ClearPlayPrefs();

    // HUD controls and camera modes (game_play_hud_controls.cpp).
    void ToggleCamera(frost::GameObject* camera);
    void WarningPanelDeactivate();
    void SetFlagMounted();
    void SetFlagUnMounted();
    void SetHorseAsTarget();
    void SetPlayerAsTarget();
    void SettingsPanelUpdate();
    void SetMoveSensitivityHorizontal(frost::Slider* horizontalSlider);
    void SetMoveSensitivityVertical(frost::Slider* verticalSlider);
    void AnimateButton(frost::Animator* button);
    void AnimateJumpButton();
    void AnimateInventoryButton();
    void AnimateAttackRButton();
    void AnimateAttackLButton();
    void AnimateBuyButton();
    void AnimateDefenceButton();
    void GernadeUpdate();
    void CheckFirstTimeOrNot();
    void SetFirstTimeCounter();
    void showBigBannerAd();
    void ChangeCameraHeightIncrease();
    void ChangeCameraHeightDecrease();

    static constexpr const char* kNotEnoughCoins = "You Don't Have enough Coins! Click on 'NO!' ";

    static bool IsFreePlayScene(const std::string& sceneName);

private:
    void StartStoryLevel();
    void StartFreePlay();
    int ValidStoredLevel();
    std::string PlayMinutes() const;
    // The operation and field texts taken by these helpers serve only to name the caller or the
    // reference in log messages.
    kits::ThirdPersonCamera* PlayerCamera(const char* operation);
    void ShowCameraMode(kits::ThirdPersonCamera* camera, bool autoMode);
    void FollowWithCamera(const frost::Ref<frost::GameObject>& target, const char* field, const char* operation);
    void SetSensitivity(frost::Slider* slider, const std::string& key, float kits::ThirdPersonCamera::*sensitivity,
                        const char* operation);
    void Animate(const frost::Ref<frost::Animator>& button, const char* field);

    frost::Ref<SaveSceneManager> saveSceneManager;
    frost::Ref<PlayerReferences> playerReferences;
    int i = 0;
    int sessionsKillsStarter = 0;
    frost::Ref<AdsCallingManager> adsCallingManager;
};
