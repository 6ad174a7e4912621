#pragma once
// The gameplay scene's controller: starts the session (story level or
// free-play start point), runs the HUD, and offers the flow's common
// services: camera mode, time scale, the screen fade, interstitials and
// leaving for another scene.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/sequence.h"
#include "platform/template.h"
#include "platform/ui/animator.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

class SaveSceneManager;
class PlayerReferences;
class AdsCallingManager;

class GamePlayHud : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<frost::Template> Environments;
    std::vector<frost::Template> Levels;
    frost::Ref<frost::GameObject> fadeIn;
    frost::Ref<frost::GameObject> fadeOut;
    frost::Ref<frost::GameObject> freePlayModeLevelFail;
    frost::Ref<frost::TextLabel> totalKills;
    frost::Ref<frost::TextLabel> sessionKills;
    frost::Ref<frost::TextLabel> sessionTime;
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
    void ResumeFreePlayMode(int coinsToPay);
    void LoadCurrentSceneAsync();
    void ClearPlayPrefs();

    static constexpr const char* kNotEnoughCoins = "You Don't Have enough Coins! Click on 'NO!' ";

    static bool IsFreePlayScene(const std::string& sceneName);

private:
    void StartStoryLevel();
    void StartFreePlay();
    int ValidStoredLevel();
    std::string PlayMinutes() const;

    frost::Ref<SaveSceneManager> saveSceneManager;
    frost::Ref<PlayerReferences> playerReferences;
    int i = 0;
    int sessionsKillsStarter = 0;
    frost::Ref<AdsCallingManager> adsCallingManager;
};
