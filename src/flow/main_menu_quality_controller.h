#pragma once
// The main menu ("MainMenu"), where play begins and where the game end
// returns. At its start it grants the starting coins on the very first run,
// builds the menu's scenery, unlocks the level cards the player has reached,
// shows the coins and sets the settings panel's ticks; its operations are
// bound to the menu's buttons: the level cards, play, quit, rate, the
// maker's pages, and the settings panel (quality, resolution, texture detail,
// sound, reset of all progress).
//
// A missing partner (the ads facade, the promotion panel, the more-games
// icons, a card's button) is reported with its name, or its card's index,
// and the other steps go on: the coin grant and the cards never depend on
// the promotion panels.

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/data/codecs.h"
#include "platform/ui/text_label.h"

class AdsCallingManager;
class CrossPromoManager;
class jsonParsing;

// The maker's pages that the link buttons open: settings ("links" in
// content/settings.json), each an https: address.
struct MenuLinks {
    std::string moreApps = "https://frostline.example/games";
    std::string facebook = "https://frostline.example/community";
    std::string youtube = "https://frostline.example/videos";

    static constexpr auto fields() {
        return std::tuple{frost::StructField{"moreApps", &MenuLinks::moreApps},
                          frost::StructField{"facebook", &MenuLinks::facebook},
                          frost::StructField{"youtube", &MenuLinks::youtube}};
    }
    // Reads the "links" settings; an address that is not https: throws
    // ContentError naming the file and the setting.
    static MenuLinks read(const frost::Json& section, frost::ReadContext& context);
};

class MainMenuQualityController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    static constexpr int kStartingCoins = 1000;
    // The settings panel's tick images: low, medium and high quality, then
    // low, medium and high resolution.
    static constexpr std::size_t kTicks = 6;
    // The display's quality presets the panel needs: it chooses 0, 2 and 4.
    static constexpr std::size_t kQualityPresets = 5;
    // The pages of the link buttons, for every menu.
    static inline MenuLinks links;

    frost::Ref<frost::TextLabel> coinsText;
    std::vector<frost::Ref<frost::GameObject>> levelCards;  // card i is story level i
    std::vector<frost::Template> environments;
    int resX = 0;  // the display's size, recorded at start
    int resY = 0;
    std::vector<frost::Ref<frost::GameObject>> tickSettingImgs;

    void Start() override;

    // Level selection and the buttons that leave the menu.
    void CheckLevelsToUnlock();
    void SetCurrentLevel(int level);
    void LoadSceneAsyncFromMainMenu();
    void LoadSceneAsync(const std::string& scene);
    void PlayButtonClick();
    void playBtnClick();
    void backToMenuBtnClick();
    void QuitGame();
    void RateUs();
    void moreApps();
    void FaceBookButton();
    void YoutubeButton();
    void ShowLeaderBoard();

    // The settings panel and the reset.
    void SetLowQualitySettings();
    void SetMedQualitySettings();
    void SetHighQualitySettings();
    void SetLowResolution();
    void SetMediumResolution();
    void SetHighResolution();
    void OnResolutionChanged(frost::GameObject* dropDown);
    void resetTicksSettingImgs01();
    void resetTicksSettingImgs02();
    void ToggleSound();
    void ResetGame();
    void ResetInventoryAndPlayer();

private:
    void Missing(const std::string& partner, const std::string& consequence);
    void ShowPromotions();
    void RefreshCoins();
    void OpenPage(const std::string& url);
    void RecordResolution();
    void SetDefaultTicks();
    void SetTick(int index, bool shown);
    void FlipTick(int index);
    void ChooseQuality(int preset, int tick);
    void ChooseResolution(float divisor, int tick, const char* note);
    int StoredSide(const std::string& key, int recorded);

    frost::Ref<AdsCallingManager> adsCallingManager;
    frost::Ref<CrossPromoManager> crossPromoManager;
    frost::Ref<jsonParsing> json_Parsing;
    bool soundFlag = true;
};
