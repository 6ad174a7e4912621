#pragma once
// Stand-in for the shooter kit's player controller: health with its maximum,
// its setter and its clamped changes, the death that health at 0 brings, the
// count of throwables (grenades) the player carries up to its maximum, with
// the event its setter raises, the throw on the grenade button, the shot on
// the fire button (at the input's aim, or straight ahead without one; the
// player turns to face it), the knife's swing ahead on the melee button,
// and the reference to the game's vitals that the display reads.
//
// It walks the player by the on-screen stick in each physics step
// (locomotion.h), so that the trigger volumes along the way see every step;
// while the player rides, the stick drives the horse at its own gait, and
// the rider sits in its saddle. A dead player does not walk.
//
// A throw and a throwable pickup change the count without the setter's
// event: each raises its own (`onThrow` here, the pickup's collect event),
// which the scenes bind to the grenade label's count-down and count-up, so
// the label is not counted twice.

#include <string>

#include "kits/locomotion.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace kits {

// Marks the game's component of the player's vitals, which the controller
// finds on its own object.
class HorseController;

class VitalsComponent {
public:
    virtual ~VitalsComponent() = default;
};

class PlayerController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float health = 100;
    float maxHealth = 100;
    int throwableCount = 3;
    int maxThrowableCount = 10;
    float walkSpeed = 2;    // metres a second at half the stick's tilt
    float runSpeed = 5;     // at full tilt
    float turnSpeed = 720;  // degrees a second
    // The virtual button whose press throws a grenade.
    std::string throwButton = "Throw";
    // The virtual button whose press fires the gun.
    static constexpr const char* kFireButton = "Fire";
    // The virtual button whose press swings the player's blades through the
    // place ahead of them, kMeleeReach out at kMeleeHeight.
    static constexpr const char* kMeleeButton = "Melee";
    static constexpr float kMeleeReach = 1.2f, kMeleeHeight = 1.2f;
    bool isDead = false;
    // Raised once when health reaches 0; the scene binds the HUD's death operations to it.
    frost::Event onDeath;
    // Raised when the grenade count changes through SetThrowableCount; the
    // scene binds the HUD's grenade label to it.
    frost::Event onThrowableCountChanged;
    // Raised for each grenade thrown.
    frost::Event onThrow;
    // The game's vitals on the same object; filled when empty at creation and at start.
    frost::Ref<frost::Component> playerVitals;

    void OnCreate() override { FindVitals(); }
    void Start() override { FindVitals(); }
    void Update() override;
    void FixedUpdate() override;

    float GetCurrentHealth() const { return health; }
    // Stores the value as given. At 0 or below the player dies (once, until
    // health rises above 0 again).
    void SetHealth(float value);
    // Adds `amount`, keeping health between 0 and the maximum; at 0 the player dies.
    void ChangeHealth(float amount);
    void ChangeHealth(int amount) { ChangeHealth(static_cast<float>(amount)); }
    void SetThrowableCount(int count);
    // Throws one grenade when the player carries any; false when none is left.
    bool ThrowGrenade();
    // The horse the player has mounted, which the stick drives while it
    // still has them in its saddle.
    void rideOn(HorseController* horse);
    HorseController* ridden() const;
    // Whether `player` has a blade (a melee hit volume among its children).
    static bool carriesBlade(const frost::GameObject& player);

private:
    void FindVitals();
    void fireAtAim();
    void swingBlades();

    frost::Ref<HorseController> horse_;
    bool offTheMeshTold_ = false;
};

}  // namespace kits
