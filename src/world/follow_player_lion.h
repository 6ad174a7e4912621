#pragma once
// An animal companion that chases the player over the walkable ground: its
// navigation agent is sent to where the player stands, at start and every
// frame.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class FollowPlayerLion : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    void Start() override;
    void Update() override;

private:
    void Follow();

    frost::Ref<frost::GameObject> player;  // the object tagged "Player", found at start
    bool warned_ = false;                  // that the player stands off the walkable ground
};
