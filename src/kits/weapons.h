#pragma once
// Stand-ins for the shooter kit's weapons: the player's gun, which fires the
// equipped weapon's projectile while there is ammunition for it, the
// projectile and its flight, and the hit volume of a melee weapon.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/core/template.h"

namespace kits {

class Projectile : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Vec3 velocity;
    float damage = 10;
    float lifeSeconds = 3;

    // One step of the flight: a line cast along the movement; what it meets
    // is hit and the projectile is spent.
    void FixedUpdate() override;

private:
    float flown = 0;
};

class PlayerGun : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Template projectile;
    float muzzleSpeed = 300;
    frost::Vec3 muzzle{0, 1.5f, 0.5f};  // from the player's position

    // Fires the first equipped weapon that has ammunition, from the muzzle
    // at `target`. False when nothing could be fired.
    bool Fire(frost::Vec3 target);
    // The rounds left for the first equipped firearm.
    int RoundsLeft() const;
    // Where shots leave the gun, in the world.
    frost::Vec3 MuzzlePosition() const;
};

class MeleeHitVolume : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    int damage = 10;
    bool attacking = false;  // the kit's own hits count only during an attack

    // A swing through `at`: the volume is there for one fixed step, then back.
    void Strike(frost::Vec3 at);
    void FixedUpdate() override;
    void OnTriggerEnter(frost::Collider& other) override;

private:
    frost::Vec3 home_;
    int swingSteps_ = 0;
};

}  // namespace kits
