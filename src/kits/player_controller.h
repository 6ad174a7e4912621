#pragma once
// Stand-in for the shooter kit's player controller: health with its maximum
// and setter, and the count of throwables (grenades) the player carries.

#include "platform/component.h"

namespace kits {

class PlayerController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float health = 100;
    float maxHealth = 100;
    int throwableCount = 3;

    float GetCurrentHealth() const { return health; }
    // Stores the value as given, as the kit's setter does.
    void SetHealth(float value) { health = value; }
};

}  // namespace kits
