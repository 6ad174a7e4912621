#pragma once
// Stand-in for the shooter kit's player controller: health with its maximum
// and setter, the death that health at 0 brings, and the count of
// throwables (grenades) the player carries.

#include "platform/component.h"
#include "platform/event.h"

namespace kits {

class PlayerController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float health = 100;
    float maxHealth = 100;
    int throwableCount = 3;
    bool isDead = false;
    // Raised once when health reaches 0; the scene binds the HUD's death operations to it.
    frost::Event onDeath;

    float GetCurrentHealth() const { return health; }
    // Stores the value as given. At 0 or below the player dies (once, until
    // health rises above 0 again).
    void SetHealth(float value);
};

}  // namespace kits
