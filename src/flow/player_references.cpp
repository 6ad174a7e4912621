/*
 * Publishes the fields of the scene's reference holder by name and prepares two things when the
 * scene starts: the frame rate target and the player reference. Values come from whoever fills the
 * published fields. Start then completes just one of them, the player, and only when it is empty.
 * The other references have no fallback here, so a script that reads one must cope with it being
 * unset.
 */
#include "flow/player_references.h"

#include "dialogue/typewritter_effect_new.h"
#include "kits/player_controller.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

using frost::TypeBuilder;
using frost::TypeInfo;

// The strings are the names that scene data uses, and they are separate from the C++ members they
// point to. Renaming a member leaves the data valid as long as its string stays the same, odd
// spellings included. A new member stays unknown by name until it gets a line here.
const TypeInfo& PlayerReferences::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerReferences>("PlayerReferences")
                                     .field("player", &PlayerReferences::player)
                                     .field("horse", &PlayerReferences::horse)
                                     .field("horseFollowForCam", &PlayerReferences::horseFollowForCam)
                                     .field("horseCarraige", &PlayerReferences::horseCarraige)
                                     .field("playeDogContainer", &PlayerReferences::playeDogContainer)
                                     .field("HeadShotImage", &PlayerReferences::HeadShotImage)
                                     .field("DialoguePanelChat", &PlayerReferences::DialoguePanelChat)
                                     .field("chatTyperEffect", &PlayerReferences::chatTyperEffect)
                                     .field("DialoguePanelCutSceneChat", &PlayerReferences::DialoguePanelCutSceneChat)
                                     .field("cutSceneTyperEffect", &PlayerReferences::cutSceneTyperEffect)
                                     .field("playerCamera", &PlayerReferences::playerCamera)
                                     .field("backButton", &PlayerReferences::backButton)
                                     .field("ItemPanel", &PlayerReferences::ItemPanel)
                                     .field("pauseButton", &PlayerReferences::pauseButton)
                                     .field("coinsText", &PlayerReferences::coinsText)
                                     .field("checkPointArrived", &PlayerReferences::checkPointArrived)
                                     .field("gernadeCount", &PlayerReferences::gernadeCount)
                                     .field("shootButton", &PlayerReferences::shootButton)
                                     .field("gernadeButton", &PlayerReferences::gernadeButton)
                                     .build();
    return type;
}

void PlayerReferences::Start() {
    // Render as fast as the device allows.
    world().application().setTargetFrameRate(3000);
    // A player set in the scene wins over the search. If no PlayerController is found, player
    // stays empty.
    if (!player)
        if (auto* controller = world().findObjectOfType<kits::PlayerController>()) player = &controller->gameObject();
}
