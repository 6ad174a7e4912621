#pragma once
// A dialogue spot of a level: when the player walks in, it opens the chat
// panel (or the cut-scene panel) with its own text, or clones a multi-line
// dialogue canvas; at a level's final point it also clones the
// checkpoint-arrived notice. It speaks once; leaving can remove it.
//
// The panel is shown before its typewriter is fed, so that the typewriter's
// slowing of the game comes first and the typing then starts afresh with the
// new text. A spot whose panel, typewriter, notice or canvas is missing warns
// with its name and is spent rather than failing the level.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

class LevelController;
class PlayerReferences;
class TypewritterEffectNew;

class TutorialTextTrigger : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string text;
    float timeOut = 0;  // kept with the scene; nothing reads it
    frost::Ref<frost::GameObject> panel;
    std::string tagObject = "Player";
    frost::Ref<TypewritterEffectNew> typewritterEffect;
    bool disableOnExit = false;
    bool isMultiLineText = false;
    frost::Template MultiLineDialogueCanvas;
    bool isFinalPoint = false;
    frost::Ref<LevelController> levelController;
    frost::Ref<frost::GameObject> checkPointArrived;
    bool isCutSceneChat = false;

    void OnCreate() override;
    void Start() override;
    void OnTriggerEnter(frost::Collider& other) override;
    void OnTriggerExit(frost::Collider& other) override;
    void OnDisable() override;

private:
    void FindRegistry();
    frost::GameObject* RegistryPanel() const;
    TypewritterEffectNew* RegistryTypewriter() const;
    TypewritterEffectNew* TypewriterIn(const PlayerReferences* registry) const;
    void Skip(const std::string& missing, const char* skipped);
    void CloneCheckPoint();
    void CloneCanvas();
    void OpenPanel();

    frost::Ref<PlayerReferences> playerReferences;
    bool chatFlag = false;
};
