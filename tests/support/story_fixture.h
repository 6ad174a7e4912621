#pragma once
// A world over the game's own content, with helpers to shape a level's
// template before the story scene clones it.

#include <gtest/gtest.h>

#include <string>

#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "game/game_types.h"
#include "kits/player_controller.h"
#include "platform/core/world.h"
#include "progress/player_pref_level_controllers.h"
#include "support/game_content.h"
#include "platform/data/content_library.h"

class StoryTest : public ::testing::Test {
protected:

    // The stored prototype of a level (index from 0): change it before the level starts.
    LevelController& levelTemplate(int index) { return levelTemplateOf(world, index); }
    static LevelController& levelTemplateOf(frost::World& w, int index) {
        char path[32];
        std::snprintf(path, sizeof path, "levels/level_%02d", index + 1);
        return *content(w).loadTemplate(path).prototype->getComponent<LevelController>();
    }
    // Makes a level one that the final point completes (no cut scene, no counts).
    LevelController& finalPointLevel(int index) {
        LevelController& l = levelTemplate(index);
        l.dependOnCutScene = l.dependOnPickups = l.dependOnZombiesKill = false;
        l.dependOnFinalPointArrival = true;
        return l;
    }
    // Makes a level complete by kills only.
    LevelController& killLevel(int index, int kills) {
        LevelController& l = levelTemplate(index);
        l.dependOnCutScene = l.dependOnPickups = l.dependOnFinalPointArrival = false;
        l.dependOnZombiesKill = true;
        l.enemiesToKillCount = kills;
        return l;
    }
    // A root object of a scene's stored prototype: change it before the scene loads.
    frost::GameObject& scenePrototype(const std::string& scene, const std::string& name) {
        for (const auto& root : content(world).scene(scene))
            if (root->name() == name) return *root;
        throw std::runtime_error("no " + name + " in " + scene);
    }
    // Stores the level and loads the story scene; its first frame runs.
    void startLevel(int index, const std::string& scene = "GamePlay") {
        PlayerPrefLevelControllers::SetCurrentLevel(index);
        world.loadScene(scene);
        world.step();
        loadsAtStart = world.sceneLoads();
    }
    LevelController& level() { return *world.findObjectOfType<LevelController>(); }
    GamePlayHud& hud() { return *world.findObjectOfType<GamePlayHud>(); }
    kits::PlayerController& player() { return *world.findObjectOfType<kits::PlayerController>(); }
    frost::GameObject& named(const std::string& name) { return *world.findObjectsNamed(name).at(0); }
    bool reloaded() const { return world.sceneLoads() != loadsAtStart; }
    // Seconds of game time at a time scale of 1.
    void play(double seconds) { world.advance(seconds); }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
    std::uint32_t loadsAtStart = 0;
};
