// MainMenuQualityController: the settings panel (quality presets, screen
// resolution, texture detail, sound) and the reset of all progress.
//
// The choices are applied to the running display and never stored, so each
// start of the menu ticks high quality and high resolution again. The
// resolutions are always taken from the recorded full size, never from the
// current one: low after medium is half of the full size.

#include "flow/main_menu_quality_controller.h"

#include "platform/core/world.h"
#include "platform/display/display.h"
#include "platform/store/storage.h"
#include "platform/ui/dropdown.h"
#include "progress/constants.h"
#include "progress/save_scene_manager.h"

using frost::GameObject;

namespace {
// Quality presets offered by the panel; 1 and 3 are not.
constexpr int kLowQuality = 0, kMediumQuality = 2, kHighQuality = 4;
static_assert(kHighQuality < static_cast<int>(MainMenuQualityController::kQualityPresets));
// Tick images by index.
constexpr int kLowQualityTick = 0, kMediumQualityTick = 1, kHighQualityTick = 2;
constexpr int kLowResolutionTick = 3, kMediumResolutionTick = 4, kHighResolutionTick = 5;
// Texture-size reduction levels the drop-down's first entries choose.
constexpr int kTextureLevels = 4;
}  // namespace

// Step 5 of the start: the display reports its full size whatever the game renders at.
void MainMenuQualityController::RecordResolution() {
    const frost::Resolution screen = frost::Display::of(world()).currentResolution();
    resX = screen.width;
    resY = screen.height;
    prefs(world()).setInt(Constants::ScreenResX, resX);
    prefs(world()).setInt(Constants::ScreenResY, resY);
}

void MainMenuQualityController::SetTick(int index, bool shown) {
    if (index >= 0 && static_cast<std::size_t>(index) < tickSettingImgs.size())
        frost::setActive(tickSettingImgs[static_cast<std::size_t>(index)].get(), shown);
}

void MainMenuQualityController::FlipTick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= tickSettingImgs.size()) return;
    if (GameObject* tick = tickSettingImgs[static_cast<std::size_t>(index)].get()) tick->setActive(!tick->activeSelf());
}

void MainMenuQualityController::SetDefaultTicks() {
    for (std::size_t i = 0; i < tickSettingImgs.size(); ++i) SetTick(static_cast<int>(i), false);
    SetTick(kHighQualityTick, true);
    SetTick(kHighResolutionTick, true);
}

// The quality group: every tick but the last three.
void MainMenuQualityController::resetTicksSettingImgs01() {
    for (int i = 0; i <= static_cast<int>(tickSettingImgs.size()) - 4; ++i) SetTick(i, false);
}

// The resolution group: the last three ticks.
void MainMenuQualityController::resetTicksSettingImgs02() {
    const int n = static_cast<int>(tickSettingImgs.size());
    for (const int i : {n - 1, n - 2, n - 3}) SetTick(i, false);
}

void MainMenuQualityController::ChooseQuality(int preset, int tick) {
    frost::Display::of(world()).setQualityLevel(preset);
    resetTicksSettingImgs01();
    FlipTick(tick);
}

void MainMenuQualityController::SetLowQualitySettings() { ChooseQuality(kLowQuality, kLowQualityTick); }
void MainMenuQualityController::SetMedQualitySettings() { ChooseQuality(kMediumQuality, kMediumQualityTick); }
void MainMenuQualityController::SetHighQualitySettings() { ChooseQuality(kHighQuality, kHighQualityTick); }

// A recorded side as stored, or, when the store holds no usable size, the
// one this start recorded.
int MainMenuQualityController::StoredSide(const std::string& key, int recorded) {
    const int stored = prefs(world()).getInt(key, recorded);
    if (stored > 0) return stored;
    world().log().warning("MainMenuQualityController: " + key + " reads " + std::to_string(stored) +
                          ", which is no screen size; the recorded " + std::to_string(recorded) + " is used");
    return recorded;
}

// Each side in 32-bit floating point, truncated toward zero, full screen.
void MainMenuQualityController::ChooseResolution(float divisor, int tick, const char* note) {
    const int x = StoredSide(Constants::ScreenResX, resX);
    const int y = StoredSide(Constants::ScreenResY, resY);
    frost::Display::of(world()).setResolution(static_cast<int>(static_cast<float>(x) / divisor),
                                              static_cast<int>(static_cast<float>(y) / divisor), true);
    resetTicksSettingImgs02();
    FlipTick(tick);
    if (note) world().log().info(note);
}

void MainMenuQualityController::SetHighResolution() { ChooseResolution(1.0f, kHighResolutionTick, nullptr); }
void MainMenuQualityController::SetMediumResolution() { ChooseResolution(1.5f, kMediumResolutionTick, "Medium Res Set"); }
// Halving divides by a power of two, exactly as multiplying by 0.5 does.
void MainMenuQualityController::SetLowResolution() { ChooseResolution(2.0f, kLowResolutionTick, "Low Res Set"); }

void MainMenuQualityController::OnResolutionChanged(GameObject* dropDown) {
    const auto* list = dropDown ? dropDown->getComponent<frost::Dropdown>() : nullptr;
    if (list == nullptr) {
        world().log().warning("MainMenuQualityController.OnResolutionChanged: " +
                              (dropDown ? dropDown->name() + " carries no drop-down" : std::string("no drop-down given")) +
                              "; the texture detail is unchanged");
        return;
    }
    if (list->value >= 0 && list->value < kTextureLevels) {
        frost::Display::of(world()).setTextureReduction(list->value);
        return;
    }
    world().log().info("MainMenuQualityController.OnResolutionChanged: entry " + std::to_string(list->value) +
                       " chooses no texture detail; nothing changes");
}

// Nothing reads the sound setting yet.
void MainMenuQualityController::ToggleSound() { soundFlag = !soundFlag; }

// The counter is refreshed from the store: it would otherwise show coins that
// no longer exist, and the menu's shop pays from the store.
void MainMenuQualityController::ResetGame() {
    prefs(world()).deleteAll();
    ResetInventoryAndPlayer();
    RefreshCoins();
    world().log().info("MainMenuQualityController: every preference and the player's saved state were reset");
}

// The menu's own reset of the stored inventory and player: all seven player
// tags go, and only when the save file holds the player's health.
void MainMenuQualityController::ResetInventoryAndPlayer() {
    static const std::vector<std::string> tagsAfterHealth{
        Constants::PlayerCurrentPosition, Constants::PlayerCurrentRotation, Constants::PlayerCurrentStamina,
        Constants::PlayerCurrentThrowObjects, Constants::PlayerHunger, Constants::PlayerThirst};
    SaveSceneManager::ResetStoredInventoryAndPlayer(world(), tagsAfterHealth);
}
