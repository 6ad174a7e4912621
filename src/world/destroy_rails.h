#pragma once
// The rail timer: completes the level a set time of game seconds after its
// object is first switched on, so that a level switching it on at the right
// moment (a charge laid under the rails) times its end from that moment.

#include "platform/core/component.h"

class LevelController;

class DestroyRails : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<LevelController> levelController;
    float timeBeforeNextLevel = 0;

    void Start() override;
    void CallLevelComplete();
};
