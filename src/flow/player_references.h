/*
 * Holds plain public references that are filled from outside through the names typeInfo publishes,
 * and that other scripts read directly. Start can fill in player alone, so code that runs before
 * it may still find that one empty.
 */
#pragma once
// The scene's registry of the player, the horse, the carriage, the camera,
// the dialogue panels and the HUD objects that other scripts reach.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/text_label.h"

// A forward declaration is enough for the Ref members below; the source file includes the full
// type.
class TypewritterEffectNew;

class PlayerReferences : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::GameObject> player;
    frost::Ref<frost::GameObject> horse;
    frost::Ref<frost::GameObject> horseFollowForCam;
    frost::Ref<frost::GameObject> horseCarraige;
    frost::Ref<frost::GameObject> playeDogContainer;
    // A list, unlike the other members, so it may be empty and needs a size check before indexing.
    std::vector<frost::Ref<frost::GameObject>> HeadShotImage;
    frost::Ref<frost::GameObject> DialoguePanelChat;
    frost::Ref<TypewritterEffectNew> chatTyperEffect;
    frost::Ref<frost::GameObject> DialoguePanelCutSceneChat;
    frost::Ref<TypewritterEffectNew> cutSceneTyperEffect;
    frost::Ref<frost::GameObject> playerCamera;
    frost::Ref<frost::GameObject> backButton;
    frost::Ref<frost::GameObject> ItemPanel;
    frost::Ref<frost::GameObject> pauseButton;
    frost::Ref<frost::TextLabel> coinsText;
    frost::Ref<frost::GameObject> checkPointArrived;
    frost::Ref<frost::GameObject> gernadeCount;
    frost::Ref<frost::GameObject> shootButton;
    frost::Ref<frost::GameObject> gernadeButton;

    void Start() override;
};
