#pragma once
// A one-shot tutorial volume: when the player walks in, the pause button's
// hint animation starts, the item panel's follows 2 s of game time later,
// and an overlay comes up. Leaving stops both hints and removes the volume,
// so a player who walks straight through never sees the item panel's hint.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

class Trainer : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::GameObject> CanvasUnder;

    void OnTriggerEnter(frost::Collider& other) override;
    void OnTriggerExit(frost::Collider& other) override;
    frost::Sequence Tutorial(float waitTime);
};
