#pragma once
// A world over the game's content with a player that scripts can find, for
// building the world scripts' situations object by object.

#include <gtest/gtest.h>

#include <string>

#include "flow/player_references.h"
#include "game/game_types.h"
#include "kits/player_controller.h"
#include "platform/script.h"
#include "support/game_content.h"

class WorldScriptTest : public ::testing::Test {
protected:
    WorldScriptTest() {
        frost::GameObject& p = world.createObject("Player");
        p.setTag("Player");
        p.setLayer(11);
        p.addComponent<kits::PlayerController>();
        p.addComponent<frost::Rigidbody>()->isKinematic = true;
        p.addComponent<frost::CapsuleCollider>();
        player = &p;
        world.createObject("Registry").addComponent<PlayerReferences>()->player = &p;
    }
    // A trigger box carrying the component T.
    template <class T>
    T& volume(const std::string& name, frost::Vec3 at, frost::Vec3 size = {4, 4, 4}) {
        frost::GameObject& o = world.createObject(name);
        o.setPosition(at);
        auto* box = o.addComponent<frost::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return *o.addComponent<T>();
    }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
    frost::GameObject* player;
};
