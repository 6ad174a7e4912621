/*
 * Drops an enemy's pickups through the scene's spawner and manages the headshot images. KillReward
 * turns the enabled flags into spawner calls. The images act as a small pool: ShowHeadShotImage
 * activates an idle one, its activation starts a timer, and the timer deactivates it so that it
 * can be used again.
 */
#include "economy/reward_on_kill.h"

#include "economy/instantiating_objects.h"
#include "flow/player_references.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& RewardOnKill::typeInfo() {
    static const TypeInfo type = TypeBuilder<RewardOnKill>("RewardOnKill")
                                     .field("amount", &RewardOnKill::amount, frost::Range{0, 100000})
                                     .field("paidWeapons", &RewardOnKill::paidWeapons)
                                     .field("freeWeapons", &RewardOnKill::freeWeapons)
                                     .field("freeAmo", &RewardOnKill::freeAmo)
                                     .field("PaidAmo", &RewardOnKill::PaidAmo)
                                     .field("consumeAble", &RewardOnKill::consumeAble)
                                     .field("Food", &RewardOnKill::Food)
                                     .field("Money", &RewardOnKill::Money)
                                     .field("Thirst", &RewardOnKill::Thirst)
                                     .privateField("instantiatingObjects", &RewardOnKill::instantiatingObjects)
                                     .field("addForce", &RewardOnKill::addForce)
                                     .operation("KillReward", &RewardOnKill::KillReward)
                                     .build();
    return type;
}

// The spawner is looked up once, so KillReward does nothing but warn if it is called before this
// or in a scene without a spawner.
void RewardOnKill::Start() { instantiatingObjects = world().findObjectOfType<InstantiatingObjects>(); }

void RewardOnKill::KillReward() {
    InstantiatingObjects* spawner = instantiatingObjects.get();
    if (spawner == nullptr) {
        world().log().warning("RewardOnKill on " + gameObject().path() + ": the scene has no InstantiatingObjects");
        return;
    }
    // All kinds share this one point; only addForce gives the clones a push away from it.
    const frost::Vec3 p = gameObject().position() + frost::Vec3{0, 2, 0};
    // The flags are independent and each enabled kind gets the full amount: with amount 3, Food
    // and Money together ask for six pickups. An amount of 0 or an empty template list drops
    // nothing.
    if (PaidAmo) spawner->InstantiatePaidAmo(amount, p, addForce);
    if (consumeAble) spawner->InstantiateConsumeAble(amount, p, addForce);
    if (freeAmo) spawner->InstantiateFreeAmo(amount, p, addForce);
    if (freeWeapons) spawner->InstantiateFreeWeapon(amount, p, addForce);
    if (paidWeapons) spawner->InstantiatePaidWeapon(amount, p, addForce);
    if (Food) spawner->InstantiateFood(amount, p, addForce);
    if (Money) spawner->InstantiateMoney(amount, p, addForce);
    if (Thirst) spawner->InstantiateThirstItemsRandom(amount, p, addForce);
}

const TypeInfo& EnableDisableHeadShot::typeInfo() {
    static const TypeInfo type = TypeBuilder<EnableDisableHeadShot>("EnableDisableHeadShot")
                                     .operation("DisableHeadShot", &EnableDisableHeadShot::DisableHeadShot)
                                     .build();
    return type;
}

// Starting the sequence here rather than in Start gives the image a fresh countdown every time it
// is shown.
void EnableDisableHeadShot::OnEnable() { startSequence(DisableHeadShot()); }

// Deactivating the object, instead of destroying it, is what returns the image to the pool.
frost::Sequence EnableDisableHeadShot::DisableHeadShot() {
    co_await frost::WaitForSeconds(2);
    gameObject().setActive(false);
}

void ShowHeadShotImage(frost::World& world) {
    auto* registry = world.findObjectOfType<PlayerReferences>();
    if (registry == nullptr) return;
    // Empty entries are skipped, and the return after the first activation limits each call to one
    // image. With three images and two showing, the third appears; a further call while all three
    // are up changes nothing.
    for (const auto& image : registry->HeadShotImage)
        if (image && !image->activeInHierarchy()) {
            image->setActive(true);
            return;
        }
}
