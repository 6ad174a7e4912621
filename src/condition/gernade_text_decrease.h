#pragma once
// The HUD's grenade counter. The label is a copy of the player's count: set
// from it at the start of play and again a second later (so that a count the
// level changes in its first second shows), then counted down by one at each
// throw. It also puts the on-screen shoot and grenade buttons back in their
// released state, so that a press cannot outlast what it started.

#include "platform/core/component.h"
#include "platform/core/instance.h"

class PlayerReferences;

namespace frost {
class TextLabel;
}

class GernadeTextDecrease : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    void Start() override;

    void SetGernadeCount();
    void DeCreaseGernadeCount();
    void ShootButtonSetUpState();
    void GernadeButtonSetUpState();

private:
    PlayerReferences* Registry(const char* operation);
    frost::TextLabel* Label(const char* operation);
    void Release(frost::Ref<frost::GameObject> PlayerReferences::*button, const char* field, const char* operation);

    frost::Ref<PlayerReferences> playerReferences;
};
