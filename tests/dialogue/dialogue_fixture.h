#pragma once
// A world over the game's content with the pieces the dialogue scripts reach:
// a player, the registry with both dialogue panels and their typewriters,
// the checkpoint notice to clone, and the HUD's hint animations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/tutorial_text_trigger.h"
#include "dialogue/typewritter_effect_new.h"
#include "flow/player_references.h"
#include "platform/script.h"
#include "support/game_content.h"

class DialogueTest : public ::testing::Test {
public:  // the cases of parameterised tests reach in too
    DialogueTest() {
        player = &world.createObject("Player");
        player->setTag("Player");
        player->setLayer(11);
        player->addComponent<frost::Rigidbody>()->isKinematic = true;
        player->addComponent<frost::CapsuleCollider>();
        registry = world.createObject("Registry").addComponent<PlayerReferences>();
        registry->player = player;
        chat = &panel("DialoguePanelChat");
        registry->DialoguePanelChat = &chat->gameObject();
        registry->chatTyperEffect = chat;
        cutScene = &panel("DialoguePanelCutSceneChat");
        registry->DialoguePanelCutSceneChat = &cutScene->gameObject();
        registry->cutSceneTyperEffect = cutScene;
        frost::GameObject& notices = world.createObject("Notices");
        notices.setActive(false);
        registry->checkPointArrived = &world.createObject("CheckPointArrived", &notices);
        registry->pauseButton = &hinted("PauseButton");
        registry->ItemPanel = &hinted("ItemPanel");
    }

    // A hidden panel whose own label its typewriter writes.
    TypewritterEffectNew& panel(const std::string& name) {
        frost::GameObject& o = world.createObject(name);
        o.setActive(false);
        o.addComponent<frost::TextLabel>();
        auto* typewriter = o.addComponent<TypewritterEffectNew>();
        typewriter->panel = &o;
        return *typewriter;
    }
    // A HUD object with its hint animation switched off.
    frost::GameObject& hinted(const std::string& name) {
        frost::GameObject& o = world.createObject(name);
        o.addComponent<frost::Animator>()->setEnabled(false);
        return o;
    }
    // A trigger box of 4 m carrying T.
    template <class T>
    T& volume(const std::string& name, frost::Vec3 at) {
        frost::GameObject& o = world.createObject(name);
        o.setPosition(at);
        auto* box = o.addComponent<frost::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4, 4};
        return *o.addComponent<T>();
    }
    TutorialTextTrigger& spot(const std::string& name, frost::Vec3 at, const std::string& text) {
        auto& t = volume<TutorialTextTrigger>(name, at);
        t.text = text;
        return t;
    }
    // Shows a panel with a text, as a dialogue trigger does.
    void feed(TypewritterEffectNew& typewriter, const std::string& text) {
        typewriter.gameObject().setActive(true);
        typewriter.ResetTyper();
        typewriter.m_text = text;
    }
    // Frames until the game clock has moved on by `seconds` (the game must be running).
    void playGame(double seconds) {
        const double until = world.time().time() + seconds - frost::kTimeEpsilon;
        while (world.time().time() < until) world.step();
    }
    // The player steps to a point and stays there for a few fixed steps.
    void walkTo(frost::Vec3 at) {
        player->setPosition(at);
        playGame(0.05);
    }
    const std::string& shown(const TypewritterEffectNew& t) const {
        return t.gameObject().getComponent<frost::TextLabel>()->text;
    }
    bool hintOn(const frost::Ref<frost::GameObject>& o) const { return o->getComponent<frost::Animator>()->enabled(); }
    std::size_t named(const std::string& name) const { return world.findObjectsNamed(name).size(); }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
    frost::GameObject* player;
    PlayerReferences* registry;
    TypewritterEffectNew* chat;
    TypewritterEffectNew* cutScene;
};
