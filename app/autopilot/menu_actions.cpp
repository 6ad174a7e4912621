/*
 * Loads the main menu, reports what it shows, and leaves it for a level or for free roam, with
 * presses made through the seat. Opening the menu has to come first, since the other steps press
 * buttons that belong to it. A requested reset runs the same start twice, so the second report
 * describes the menu after the preferences were cleared.
 */
#include "autopilot/menu_actions.h"

#include <ostream>

#include "flow/main_menu_quality_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "progress/player_pref_level_controllers.h"

namespace frost::app {
namespace {
constexpr int kLoadingFrames = 120;  // a loading panel that has not finished by then is stuck
}

MainMenuQualityController* MenuActions::menu() const { return world_.findObjectOfType<MainMenuQualityController>(); }

// The balance is read before the scene loads, as coins granted by the menu's start show only as a
// difference from it.
bool MenuActions::start(const char* when) {
    const int coinsBefore = PlayerPrefLevelControllers::GetCoinsCount();
    world_.loadScene("MainMenu");
    if (!world_.sceneLoadPending()) return false;
    // The load is still pending until a frame has run, so the menu can be looked up only after
    // this step.
    pacer_.step();
    if (menu() == nullptr) return false;
    describe(when, coinsBefore);
    return true;
}

bool MenuActions::open(bool reset) {
    if (!start("main menu")) return false;
    if (!reset) return true;
    if (!seat_.pressControl("SettingsButton") || !seat_.pressControl("ResetButton")) return false;
    seat_.pressControl("CloseSettingsButton");
    const auto* controller = menu();
    out_ << "main menu reset: every preference deleted, the counter shows "
         << (controller && controller->coinsText ? controller->coinsText->text : "nothing") << " coins\n";
    // This start reads the balance again, so its grant is measured from what the reset left.
    return start("main menu, started again");
}

void MenuActions::describe(const char* when, int coinsBefore) const {
    const auto* controller = menu();
    if (controller == nullptr) return;
    int playable = 0;
    // Empty card slots and cards without an interactable button are not playable, but they still
    // count in the total printed below.
    for (const auto& card : controller->levelCards)
        if (const auto* button = card ? card->getComponent<Button>() : nullptr; button && button->interactable) ++playable;
    const int granted = PlayerPrefLevelControllers::GetCoinsCount() - coinsBefore;
    out_ << when << ": "
         << (granted == MainMenuQualityController::kStartingCoins
                 ? std::to_string(granted) + " starting coins granted"
                 : std::string("no starting coins granted"))
         << "; " << (controller->coinsText ? controller->coinsText->text : "no") << " coins shown, " << playable
         << " of " << controller->levelCards.size() << " level cards playable\n";
}

bool MenuActions::chooseStoredLevel() {
    const int level = PlayerPrefLevelControllers::GetCurrentLevel();
    if (!seat_.pressControl("PlayButton")) return false;
    pacer_.step();
    // Stored levels count from 0 and the cards from 1: a stored 0 presses Level 1.
    const std::string card = "Level " + std::to_string(level + 1);
    if (!seat_.pressControl(card)) return false;
    out_ << "main menu: " << card << " chosen\n";
    return true;
}

bool MenuActions::enterFreeRoam() {
    if (!seat_.pressControl("FreeRoamButton")) return false;
    const auto labels = world_.findObjectsNamed("LoadingText");
    const auto* label = labels.empty() ? nullptr : labels.front()->getComponent<TextLabel>();
    // Kept as a copy, so the text can still be printed once the menu scene is gone.
    std::string lastRead = label ? label->text : "";
    // The scene is checked before each read of the label, so the label is not touched after the
    // menu has been replaced.
    for (int frame = 0; frame < kLoadingFrames && world_.activeSceneName() == "MainMenu"; ++frame) {
        lastRead = label ? label->text : lastRead;
        pacer_.step();
    }
    out_ << "main menu: free roam chosen; the loading panel read \"" << lastRead << "\"\n";
    return world_.activeSceneName() != "MainMenu";
}

}  // namespace frost::app
