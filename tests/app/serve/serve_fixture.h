#pragma once
// The story's first level (or the main menu) in a world over the game's
// content, for the tests of `frostline serve`.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "progress/player_pref_level_controllers.h"
#include "support/game_content.h"

class ServeWorld : public ::testing::Test {
protected:
    void start(const std::string& scene = "GamePlay") {
        PlayerPrefLevelControllers::SetCurrentLevel(0);
        world.loadScene(scene);
        world.step();
    }
    frost::GameObject& named(const std::string& name) { return *world.findObjectsNamed(name).at(0); }

    testing_support::GameWorld world;
};
