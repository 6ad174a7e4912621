// MainMenuQualityController: the menu's start, the level cards and the
// buttons that leave the menu. The settings panel is in main_menu_settings.cpp.

#include "flow/main_menu_quality_controller.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/storage.h"
#include "platform/ui/button.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "services/ads_calling_manager.h"
#include "services/cross_promo_manager.h"
#include "services/json_parsing.h"

using frost::GameObject;
using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
// The play scene, shared by the level cards' path and PlayButtonClick so that both open the same
// one.
constexpr const char* kGamePlay = "GamePlay";
}

// The codec fills the struct first, then a fold over fields() checks each address, so a link added
// to fields() is checked without a change here.
MenuLinks MenuLinks::read(const frost::Json& section, frost::ReadContext& context) {
    MenuLinks read;
    frost::Codec<MenuLinks>::read(read, section, context);
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const std::string& address = read.*(field.member);
                    if (address.starts_with("https://")) return;
                    // Kept alive while fail runs, so that the error can name the setting.
                    auto at = context.key(field.name);
                    context.fail("an https: address", address);
                }(),
                ...);
        },
        fields());
    return read;
}

// The description is built once, on the first call, and shared afterwards. The operation names are
// plain strings, so renaming a method does not rename the operation it is registered under.
const TypeInfo& MainMenuQualityController::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<MainMenuQualityController>("MainMenuQualityController")
            .field("coinsText", &MainMenuQualityController::coinsText)
            .field("levelCards", &MainMenuQualityController::levelCards)
            .privateField("adsCallingManager", &MainMenuQualityController::adsCallingManager)
            .privateField("crossPromoManager", &MainMenuQualityController::crossPromoManager)
            .privateField("json_Parsing", &MainMenuQualityController::json_Parsing)
            .field("environments", &MainMenuQualityController::environments)
            .field("resX", &MainMenuQualityController::resX, frost::Range{0, 16384})
            .field("resY", &MainMenuQualityController::resY, frost::Range{0, 16384})
            .privateField("soundFlag", &MainMenuQualityController::soundFlag)
            .field("tickSettingImgs", &MainMenuQualityController::tickSettingImgs)
            .operation("CheckLevelsToUnlock", &MainMenuQualityController::CheckLevelsToUnlock)
            .operation("SetCurrentLevel", &MainMenuQualityController::SetCurrentLevel)
            .operation("LoadSceneAsyncFromMainMenu", &MainMenuQualityController::LoadSceneAsyncFromMainMenu)
            .operation("LoadSceneAsync", &MainMenuQualityController::LoadSceneAsync)
            .operation("PlayButtonClick", &MainMenuQualityController::PlayButtonClick)
            .operation("playBtnClick", &MainMenuQualityController::playBtnClick)
            .operation("backToMenuBtnClick", &MainMenuQualityController::backToMenuBtnClick)
            .operation("QuitGame", &MainMenuQualityController::QuitGame)
            .operation("RateUs", &MainMenuQualityController::RateUs)
            .operation("moreApps", &MainMenuQualityController::moreApps)
            .operation("FaceBookButton", &MainMenuQualityController::FaceBookButton)
            .operation("YoutubeButton", &MainMenuQualityController::YoutubeButton)
            .operation("ShowLeaderBoard", &MainMenuQualityController::ShowLeaderBoard)
            .operation("SetLowQualitySettings", &MainMenuQualityController::SetLowQualitySettings)
            .operation("SetMedQualitySettings", &MainMenuQualityController::SetMedQualitySettings)
            .operation("SetHighQualitySettings", &MainMenuQualityController::SetHighQualitySettings)
            .operation("SetLowResolution", &MainMenuQualityController::SetLowResolution)
            .operation("SetMediumResolution", &MainMenuQualityController::SetMediumResolution)
            .operation("SetHighResolution", &MainMenuQualityController::SetHighResolution)
            .operation("OnResolutionChanged", &MainMenuQualityController::OnResolutionChanged)
            .operation("resetTicksSettingImgs01", &MainMenuQualityController::resetTicksSettingImgs01)
            .operation("resetTicksSettingImgs02", &MainMenuQualityController::resetTicksSettingImgs02)
            .operation("ToggleSound", &MainMenuQualityController::ToggleSound)
            .operation("ResetGame", &MainMenuQualityController::ResetGame)
            .operation("ResetInventoryAndPlayer", &MainMenuQualityController::ResetInventoryAndPlayer)
            .check([](const MainMenuQualityController& m, frost::ReadContext& c) {
                // The settings panel addresses its ticks by index: 0 to 2 for quality and 3 to 5
                // for resolution. With five images, index 5 (high resolution) would have none, so
                // a shorter list is refused here.
                if (m.tickSettingImgs.size() >= kTicks) return;
                auto at = c.key("tickSettingImgs");
                c.failWith("the main menu \"" + m.gameObject().name() + "\" has " +
                           std::to_string(m.tickSettingImgs.size()) +
                           " tick images; the settings panel needs six (low, medium and high quality, then low, "
                           "medium and high resolution)");
            })
            .build();
    return type;
}

void MainMenuQualityController::Start() {
    // The three partners are looked up before ShowPromotions runs, since it would otherwise report
    // the promotion partners as missing.
    adsCallingManager = world().findObjectOfType<AdsCallingManager>();
    crossPromoManager = world().findObjectOfType<CrossPromoManager>();
    json_Parsing = world().findObjectOfType<jsonParsing>();
    if (!adsCallingManager) Missing("AdsCallingManager", "no interstitial is asked for when a level is chosen");
    ShowPromotions();
    // The game end leaves the time scale at 0.2.
    world().time().setTimeScale(1);
    // The full size has to be recorded before a resolution button is used, because
    // ChooseResolution divides the recorded sides.
    RecordResolution();
    auto& store = prefs(world());
    // An absent flag reads as 0 and means a first start. The flag is an ordinary preference, so
    // after ResetGame has deleted them all the next start of the menu grants the coins again.
    if (store.getInt(Constants::FirstTime, 0) == 0) {
        PlayerPrefLevelControllers::IncreaseCoinsCount(kStartingCoins);
        store.setInt(Constants::FirstTime, 1);
        world().log().info("MainMenuQualityController: first start, " + std::to_string(kStartingCoins) +
                           " starting coins granted");
    }
    for (const frost::Template& scenery : environments) world().instantiate(scenery);
    // These steps follow the grant, so on a first start the counter already includes the starting
    // coins.
    CheckLevelsToUnlock();
    RefreshCoins();
    SetDefaultTicks();
}

// Only logs; the caller carries on with its remaining steps, which is how a missing partner leaves
// the rest of the menu working.
void MainMenuQualityController::Missing(const std::string& partner, const std::string& consequence) {
    world().log().warning("MainMenuQualityController: the scene has no " + partner + "; " + consequence);
}

// Run at the start and again by backToMenuBtnClick. Despite its name, ifNotInMain is true while
// the menu shows its promotions and false once playBtnClick has run; it is set before the show
// calls. Each partner is handled on its own, so one missing does not hold back the other.
void MainMenuQualityController::ShowPromotions() {
    if (crossPromoManager) {
        crossPromoManager->ifNotInMain = true;
        crossPromoManager->showPromo();
    } else {
        Missing("CrossPromoManager", "the cross-promotion panel is not shown");
    }
    if (json_Parsing) {
        json_Parsing->ifNotInMain = true;
        json_Parsing->showIcons();
    } else {
        Missing("jsonParsing", "the more-games icons are not shown");
    }
}

// The count is read from the store rather than kept here, so this has to be called after a change
// for the label to follow.
void MainMenuQualityController::RefreshCoins() {
    frost::setText(coinsText.get(), std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
}

// Cards 0 to the highest completed level; the maximum is read afresh at each step.
void MainMenuQualityController::CheckLevelsToUnlock() {
    // With a maximum of 2 and five cards, cards 0, 1 and 2 are unlocked; with a maximum of 7 and
    // three cards, the size check stops the loop after card 2. Buttons are only switched on here,
    // never off.
    for (int i = 0; i <= PlayerPrefLevelControllers::GetMaximumLevelCompleted() && i < static_cast<int>(levelCards.size());
         ++i) {
        // An empty reference and a card without a button both end as a null button, so one test
        // covers them; the warning then tells them apart, and the later cards are still unlocked.
        GameObject* card = levelCards[static_cast<std::size_t>(i)].get();
        auto* button = card ? card->getComponent<frost::Button>() : nullptr;
        if (button == nullptr) {
            world().log().warning("MainMenuQualityController: levelCards[" + std::to_string(i) + "]" +
                                  (card ? " (" + card->name() + ") has no button" : " is empty") +
                                  "; that level cannot be unlocked");
            continue;
        }
        button->interactable = true;
    }
}

// Checks the index, stores the level, asks for an interstitial and only then loads the play scene.
// An index outside the cards changes nothing.
void MainMenuQualityController::SetCurrentLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levelCards.size())) {
        // The size is made signed before 1 is taken away, so an empty list reads as "0 to -1"
        // instead of wrapping round to a huge number.
        world().log().error("MainMenuQualityController.SetCurrentLevel(" + std::to_string(level) +
                            "): no level card has that index (the cards are 0 to " +
                            std::to_string(static_cast<int>(levelCards.size()) - 1) + "); nothing is stored or loaded");
        return;
    }
    // Stored before the load is asked for, so that the choice is already in place when the play
    // scene starts. A missing ads partner is reported but does not stop the load.
    PlayerPrefLevelControllers::SetCurrentLevel(level);
    if (adsCallingManager)
        adsCallingManager->showAdds();
    else
        Missing("AdsCallingManager", "no interstitial is asked for");
    LoadSceneAsyncFromMainMenu();
}

// Uses the loader's load, not the loadInBackground call that LoadingProgressText polls, so no
// progress is followed here.
void MainMenuQualityController::LoadSceneAsyncFromMainMenu() { frost::SceneLoader::load(kGamePlay); }

void MainMenuQualityController::LoadSceneAsync(const std::string& scene) { frost::SceneLoader::load(scene); }

// Opens the play scene without storing a level, so whatever level was stored before stays the
// current one.
void MainMenuQualityController::PlayButtonClick() { world().loadScene(kGamePlay); }

// Undoes what ShowPromotions set: both flags drop to false, and the icons are hidden by a call,
// while the cross-promotion panel gets only its flag. Absent partners are skipped silently, as
// ShowPromotions has already reported them.
void MainMenuQualityController::playBtnClick() {
    if (json_Parsing) json_Parsing->ifNotInMain = false;
    if (crossPromoManager) crossPromoManager->ifNotInMain = false;
    if (json_Parsing) json_Parsing->HideIcons();
}

// Raises both flags again and shows the panel and icons anew; a missing partner is warned about
// again on each return.
void MainMenuQualityController::backToMenuBtnClick() { ShowPromotions(); }

void MainMenuQualityController::QuitGame() { world().application().quit(); }

void MainMenuQualityController::OpenPage(const std::string& url) { world().application().openUrl(url); }

// This address is joined from two constants, unlike the three below, which come from links.
void MainMenuQualityController::RateUs() { OpenPage(Constants::StorePagePrefix + Constants::appURL); }
// links is one static object shared by every menu and read at the click, so replacing it affects
// the next click without a new menu.
void MainMenuQualityController::moreApps() { OpenPage(links.moreApps); }
void MainMenuQualityController::FaceBookButton() { OpenPage(links.facebook); }
void MainMenuQualityController::YoutubeButton() { OpenPage(links.youtube); }

// What the leaderboard should show is not settled; the button is there.
void MainMenuQualityController::ShowLeaderBoard() {
    // The button is bound to an operation that only logs, so pressing it leaves the menu as it is.
    world().log().info("MainMenuQualityController.ShowLeaderBoard: there is no leaderboard yet");
}
