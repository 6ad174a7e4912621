// GamePlayHud: the HUD's controls. The camera-mode toggle (auto mode needs
// the horse), the camera's target and the mounted flag that the horse's
// mount and dismount events switch, the two sensitivity sliders kept in the
// store, the buttons' press animations, the grenade label, the first-time
// pointer and the big banner button.
//
// A missing partner (the camera, the horse's camera point, an animation) is
// reported by its field's name and the other steps go on.

#include "flow/game_play_hud.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "kits/third_person_camera.h"
#include "platform/core/world.h"
#include "platform/store/storage.h"
#include "progress/constants.h"
#include "services/ads_calling_manager.h"

using frost::GameObject;

namespace {
constexpr float kWarningSeconds = 1.5f;
// Used for an axis whose sensitivity the store does not hold yet.
constexpr float kDefaultSensitivity = 2;
}  // namespace

// A change of mode is refused in both directions while the horse is not mounted: the warning panel
// appears for 1.5 seconds, and mode and store stay as they are. Otherwise the mode flips on the
// camera passed in, not on the one from PlayerReferences.
void GamePlayHud::ToggleCamera(GameObject* camera) {
    if (!isHorseMounted) {
        frost::setActive(autoModeWarningPanel.get(), true);
        invoke("WarningPanelDeactivate", kWarningSeconds);
        return;
    }
    auto* thirdPerson = camera ? camera->getComponent<kits::ThirdPersonCamera>() : nullptr;
    if (thirdPerson == nullptr) {
        world().log().warning("GamePlayHud.ToggleCamera: " +
                              (camera ? camera->name() + " has no third-person camera" : std::string("no camera given")) +
                              "; the camera mode is unchanged");
        return;
    }
    // The next mode comes from the camera's own lock, not from the stored CamMode: an unlocked
    // camera goes to auto mode and stores 1, a locked one goes to swipe mode and stores 0. The
    // lock has to be read before ShowCameraMode overwrites it.
    const bool autoMode = !thirdPerson->lockCamera;
    ShowCameraMode(thirdPerson, autoMode);
    prefs(world()).setInt(Constants::CamMode, autoMode ? 1 : 0);
}

void GamePlayHud::WarningPanelDeactivate() { frost::setActive(autoModeWarningPanel.get(), false); }

void GamePlayHud::SetFlagMounted() { isHorseMounted = true; }
void GamePlayHud::SetFlagUnMounted() { isHorseMounted = false; }

// A missing link, be it the references, the camera object or its component, ends in one warning
// and a null result, which callers must check.
kits::ThirdPersonCamera* GamePlayHud::PlayerCamera(const char* operation) {
    GameObject* cameraObject = playerReferences ? playerReferences->playerCamera.get() : nullptr;
    auto* camera = cameraObject ? cameraObject->getComponent<kits::ThirdPersonCamera>() : nullptr;
    if (camera == nullptr)
        world().log().warning(std::string("GamePlayHud.") + operation +
                              ": no third-person camera in PlayerReferences.playerCamera");
    return camera;
}

// An empty target is refused instead of assigned, so mainTarget is never overwritten with nothing
// here.
void GamePlayHud::FollowWithCamera(const frost::Ref<GameObject>& target, const char* field, const char* operation) {
    kits::ThirdPersonCamera* camera = PlayerCamera(operation);
    if (camera == nullptr) return;
    if (!target) {
        world().log().warning(std::string("GamePlayHud.") + operation + ": PlayerReferences." + field +
                              " is empty; the camera keeps its target");
        return;
    }
    camera->mainTarget = target;
}

void GamePlayHud::SetHorseAsTarget() {
    // Passed as the target when there are no PlayerReferences. PlayerCamera then finds no camera
    // either, so FollowWithCamera stops at that warning before it looks at the target.
    static const frost::Ref<GameObject> none;
    FollowWithCamera(playerReferences ? playerReferences->horseFollowForCam : none, "horseFollowForCam",
                     "SetHorseAsTarget");
}

void GamePlayHud::SetPlayerAsTarget() {
    static const frost::Ref<GameObject> none;
    FollowWithCamera(playerReferences ? playerReferences->player : none, "player", "SetPlayerAsTarget");
}

// The stored sensitivities reach the camera only through the sliders' own
// change events, which setting a slider raises when its value changes.
void GamePlayHud::SettingsPanelUpdate() {
    // A key that is not stored yet gives its slider the default of 2. A missing slider is skipped
    // and the other one is still set.
    const auto& store = prefs(world());
    if (sensivityHorizontalSlider)
        sensivityHorizontalSlider->SetValue(store.getFloat(Constants::CamSensitivityHorizontal, kDefaultSensitivity));
    if (sensivityVerticalSlider)
        sensivityVerticalSlider->SetValue(store.getFloat(Constants::CamSensitivityVertical, kDefaultSensitivity));
}

// Shared by both axes: the pointer to member picks the camera's field and key picks the stored
// value, so the two must belong to the same axis.
void GamePlayHud::SetSensitivity(frost::Slider* slider, const std::string& key,
                                 float kits::ThirdPersonCamera::*sensitivity, const char* operation) {
    if (slider == nullptr) {
        world().log().warning(std::string("GamePlayHud.") + operation + ": no slider given; nothing changes");
        return;
    }
    // The value is stored even when no camera is found, so SettingsPanelUpdate can still bring it
    // back to the slider later.
    if (kits::ThirdPersonCamera* camera = PlayerCamera(operation)) camera->*sensitivity = slider->value;
    prefs(world()).setFloat(key, slider->value);
}

void GamePlayHud::SetMoveSensitivityHorizontal(frost::Slider* horizontalSlider) {
    SetSensitivity(horizontalSlider, Constants::CamSensitivityHorizontal, &kits::ThirdPersonCamera::sensitivityHorizontal,
                   "SetMoveSensitivityHorizontal");
}

void GamePlayHud::SetMoveSensitivityVertical(frost::Slider* verticalSlider) {
    SetSensitivity(verticalSlider, Constants::CamSensitivityVertical, &kits::ThirdPersonCamera::sensitivityVertical,
                   "SetMoveSensitivityVertical");
}

// Takes the animator from the caller, so its warning cannot name a field as Animate does.
void GamePlayHud::AnimateButton(frost::Animator* button) {
    if (button)
        button->SetTrigger("animate");
    else
        world().log().warning("GamePlayHud.AnimateButton: no animation given");
}

// field must be the name of the member passed as button, since the warning relies on it to tell
// which reference is empty.
void GamePlayHud::Animate(const frost::Ref<frost::Animator>& button, const char* field) {
    if (button)
        button->SetTrigger("animate");
    else
        world().log().warning(std::string("GamePlayHud: ") + field + " is empty; no button is animated");
}

void GamePlayHud::AnimateJumpButton() { Animate(UiButtonJump, "UiButtonJump"); }
void GamePlayHud::AnimateInventoryButton() { Animate(UiButtonInventory, "UiButtonInventory"); }
void GamePlayHud::AnimateAttackRButton() { Animate(UiButtonAttackRight, "UiButtonAttackRight"); }
void GamePlayHud::AnimateAttackLButton() { Animate(UiButtonAttackLeft, "UiButtonAttackLeft"); }
void GamePlayHud::AnimateBuyButton() { Animate(UiButtonBuy, "UiButtonBuy"); }
void GamePlayHud::AnimateDefenceButton() { Animate(UiButtonDefence, "UiButtonDefence"); }

// Copies the player's throwableCount into the label's text. The wording of the warning tests the
// label first, so if both are missing, or there are no references at all, gernadeCount is named.
void GamePlayHud::GernadeUpdate() {
    GameObject* label = playerReferences ? playerReferences->gernadeCount.get() : nullptr;
    GameObject* player = playerReferences ? playerReferences->player.get() : nullptr;
    const auto* controller = player ? player->getComponent<kits::PlayerController>() : nullptr;
    if (label == nullptr || controller == nullptr) {
        world().log().warning(std::string("GamePlayHud.GernadeUpdate: PlayerReferences has no ") +
                              (label ? "player controller" : "gernadeCount") + "; the grenade label is unchanged");
        return;
    }
    frost::setText(label->getComponent<frost::TextLabel>(), std::to_string(controller->throwableCount));
}

// Ends the first-run state that Start tests: the pointer is hidden and a stored 0 becomes 1.
// Another value is left alone, so later calls write nothing.
void GamePlayHud::CheckFirstTimeOrNot() {
    if (PointingError && PointingError->activeSelf()) PointingError->setActive(false);
    if (prefs(world()).getInt(Constants::FirstTimePlay, 0) == 0) prefs(world()).setInt(Constants::FirstTimePlay, 1);
}

// Nothing reads the key; the HUD control writes it all the same.
void GamePlayHud::SetFirstTimeCounter() { prefs(world()).setInt(Constants::isFirstTime, 0); }

// Searches again if the reference is empty and keeps the result for later calls; unlike CallAds,
// it logs when there is no manager.
void GamePlayHud::showBigBannerAd() {
    if (!adsCallingManager) adsCallingManager = world().findObjectOfType<AdsCallingManager>();
    if (adsCallingManager)
        adsCallingManager->ShowBigBanner();
    else
        world().log().warning("GamePlayHud.showBigBannerAd: the scene has no AdsCallingManager");
}

// The camera-height buttons are on the HUD; what they should change is open.
void GamePlayHud::ChangeCameraHeightIncrease() {}
void GamePlayHud::ChangeCameraHeightDecrease() {}
