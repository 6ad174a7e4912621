#pragma once
// An enemy's reward: the pickups it drops when hit in the head or, for the
// melee enemies, when it dies. And the headshot images that flash on the
// player's screen.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

class InstantiatingObjects;

class RewardOnKill : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    int amount = 1;  // pickups of each enabled kind
    bool paidWeapons = false;
    bool freeWeapons = false;
    bool freeAmo = false;
    bool PaidAmo = false;
    bool consumeAble = false;
    bool Food = false;
    bool Money = false;
    bool Thirst = false;
    bool addForce = false;

    void Start() override;
    // Drops the whole set again at every call, 2 units above the enemy.
    void KillReward();

private:
    frost::Ref<InstantiatingObjects> instantiatingObjects;
};

// A headshot image: hides itself 2 seconds of game time after it is shown.
class EnableDisableHeadShot : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    void OnEnable() override;

private:
    frost::Sequence DisableHeadShot();
};

namespace frost {
class World;
}

// Shows the first headshot image that is not showing; none when all are.
void ShowHeadShotImage(frost::World& world);
