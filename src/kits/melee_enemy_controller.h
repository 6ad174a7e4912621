#pragma once
// Stand-in for the shooter kit's own AI enemy controller (the melee
// enemies): health that attacks take. For this game it also keeps whether its
// death has been rewarded, and the scene registry and level it found at
// start; the game's hooks use them.

#include "platform/core/component.h"

namespace kits {

class MeleeEnemyController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float health = 100;
    float maxHealth = 100;
    bool rewardFlag = false;
    frost::Ref<frost::Component> playerReferences;
    frost::Ref<frost::Component> levelController;

    void Start() override;
    // Takes an attack's damage (health stays at 0 or above), then the game's hook.
    void TakeDamage(float amount);
};

}  // namespace kits
