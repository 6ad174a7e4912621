/*
 * Applies the player's input: Update handles the buttons, while FixedUpdate moves the player, or
 * the horse they ride, by the stick. Health changes made through the methods end in SetHealth,
 * which keeps isDead and raises onDeath; isDead in turn holds back shots, swings and walking.
 */
#include "kits/player_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kits/horse_controller.h"
#include "kits/weapons.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace kits {

// isDead is set before the event, so a listener that sets health to 0 again raises no second
// death. Going 40, 0, 0, 10, 0 raises it twice, because 10 clears the flag.
void PlayerController::SetHealth(float value) {
    health = value;
    if (health > 0) {
        isDead = false;
        return;
    }
    if (isDead) return;
    isDead = true;
    onDeath.invoke();
}

// With a maximum of 100, adding 25 to 90 stores 100, and taking 120 from it stores 0.
void PlayerController::ChangeHealth(float amount) { SetHealth(std::clamp(health + amount, 0.0f, maxHealth)); }

void PlayerController::SetThrowableCount(int count) {
    if (count == throwableCount) return;
    throwableCount = count;
    onThrowableCountChanged.invoke();
}

void PlayerController::Update() {
    const frost::Input& input = frost::Input::of(world());
    if (input.downThisFrame(throwButton)) ThrowGrenade();
    if (!isDead && input.downThisFrame(kFireButton)) fireAtAim();
    if (!isDead && input.downThisFrame(kMeleeButton)) swingBlades();
}

bool PlayerController::carriesBlade(const frost::GameObject& player) {
    for (const frost::GameObject* part : player.children())
        if (part->getComponent<MeleeHitVolume>()) return true;
    return false;
}

// The reach is turned with the player: facing +x, the blow lands 1.2 m along +x and 1.2 m above
// the player's position. Blades on several children all strike that one point.
void PlayerController::swingBlades() {
    const frost::Vec3 at =
        gameObject().position() + gameObject().rotation() * frost::Vec3{0, kMeleeHeight, kMeleeReach};
    for (frost::GameObject* part : gameObject().children())
        if (auto* blade = part->getComponent<MeleeHitVolume>()) blade->Strike(at);
}

namespace {
// A shot without an aim flies this far ahead of the player.
constexpr float kUnaimedRange = 50;
}  // namespace

void PlayerController::fireAtAim() {
    auto* gun = getComponent<PlayerGun>();
    if (gun == nullptr) return;
    const auto aim = frost::Input::of(world()).aim();
    if (aim) {
        const float dx = aim->x - gameObject().position().x, dz = aim->z - gameObject().position().z;
        // An aim directly above or below gives no heading; atan2(0, 0) is 0 and would swing the
        // player round to +z. An aim due +x gives 90.
        if (dx != 0 || dz != 0)
            gameObject().setRotation(frost::Quaternion::euler({0, std::atan2(dx, dz) * 180 / std::numbers::pi_v<float>, 0}));
    }
    if (!gun->Fire(aim ? *aim : gun->MuzzlePosition() + gameObject().rotation() * frost::Vec3{0, 0, kUnaimedRange}))
        world().log().info("PlayerController: nothing to fire: no rounds for an equipped firearm");
}

void PlayerController::rideOn(HorseController* horse) { horse_ = horse; }

// The horse's own rider decides, so horse_ may go on pointing at a horse the player has left or
// another rider has taken.
HorseController* PlayerController::ridden() const {
    HorseController* horse = horse_.get();
    return horse && horse->rider.get() == &gameObject() ? horse : nullptr;
}

void PlayerController::FixedUpdate() {
    if (isDead) return;
    const auto way = stickWay(world());
    if (!way) return;
    HorseController* horse = ridden();
    frost::GameObject& body = horse ? horse->gameObject() : gameObject();
    const Gait gait = horse ? horse->gait() : Gait{walkSpeed, runSpeed, turnSpeed};
    // A failed step is logged once, not in every physics step; the next step that succeeds arms
    // the warning again.
    if (!walkByStick(body, *way, gait, world().time().fixedDeltaTime())) {
        if (!offTheMeshTold_)
            world().log().warning("PlayerController on " + gameObject().path() + ": " + body.name() +
                                  " stands off the navigation mesh; the stick moves nothing");
        offTheMeshTold_ = true;
        return;
    }
    offTheMeshTold_ = false;
    if (horse) {
        // Copied after the horse has stepped, so the rider takes its new place and facing, not
        // those of the step before.
        gameObject().setPosition(body.position());
        gameObject().setRotation(body.rotation());
    }
}

bool PlayerController::ThrowGrenade() {
    if (throwableCount <= 0) {
        world().log().info("PlayerController: no grenade left to throw");
        return false;
    }
    // Lowered before the event, so listeners already read the new count: 2 after the first throw
    // from 3.
    --throwableCount;
    onThrow.invoke();
    return true;
}

void PlayerController::FindVitals() {
    if (playerVitals) return;
    // VitalsComponent is not itself a frost::Component, so each component is tested by a cast; the
    // first match is kept. A reference already filled is left alone, which lets both OnCreate and
    // Start call this.
    for (const auto& c : gameObject().components())
        if (dynamic_cast<VitalsComponent*>(c.get())) {
            playerVitals = c.get();
            return;
        }
}

}  // namespace kits
