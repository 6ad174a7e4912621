#pragma once
// A world over the game's content for the main menu's tests: starts the
// menu, reaches its objects and the prototypes of its scene.

#include <gtest/gtest.h>

#include <string>

#include "flow/main_menu_quality_controller.h"
#include "platform/core/world.h"
#include "platform/data/content_library.h"
#include "platform/display/display.h"
#include "platform/ui/button.h"
#include "support/game_content.h"

class MainMenuTest : public ::testing::Test {
protected:
    // Loads the menu; its first frame (and so its start) runs.
    void startMenu() {
        world.loadScene("MainMenu");
        world.step();
    }
    MainMenuQualityController& menu() { return *world.findObjectOfType<MainMenuQualityController>(); }
    frost::GameObject& named(const std::string& name) { return *world.findObjectsNamed(name).at(0); }
    bool playable(std::size_t card) {
        const auto* button = menu().levelCards.at(card)->getComponent<frost::Button>();
        return button && button->interactable;
    }
    // Presses a button of the menu as a player does: only a shown one takes it.
    bool press(const std::string& button) { return named(button).getComponent<frost::Button>()->Press(); }
    int playableCards() {
        int n = 0;
        for (std::size_t i = 0; i < menu().levelCards.size(); ++i) n += playable(i);
        return n;
    }
    bool tickShown(std::size_t i) { return menu().tickSettingImgs.at(i)->activeSelf(); }
    // A root object of the menu scene's stored prototype: change it before the menu loads.
    frost::GameObject& prototype(const std::string& name) {
        for (const auto& root : content(world).scene("MainMenu"))
            if (root->name() == name) return *root;
        throw std::runtime_error("no " + name + " in MainMenu");
    }
    MainMenuQualityController& controllerPrototype() {
        return *prototype("MenuController").getComponent<MainMenuQualityController>();
    }
    frost::Display& display() { return frost::Display::of(world); }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
};
