/*
 * Clones pickups from template lists at a given point and can give each one a push. The public
 * methods only choose a list; Spawn does the checking, the drawing and the cloning for them all.
 * Shop purchases and enemy rewards both end up here.
 */
#include "economy/instantiating_objects.h"

#include "platform/physics/rigidbody.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

using frost::TypeBuilder;
using frost::TypeInfo;
using frost::Vec3;

const TypeInfo& InstantiatingObjects::typeInfo() {
    static const TypeInfo type = TypeBuilder<InstantiatingObjects>("InstantiatingObjects")
                                     .field("paidWeapons", &InstantiatingObjects::paidWeapons)
                                     .field("freeWeapons", &InstantiatingObjects::freeWeapons)
                                     .field("freeAmo", &InstantiatingObjects::freeAmo)
                                     .field("PaidAmo", &InstantiatingObjects::PaidAmo)
                                     .field("consumeAble", &InstantiatingObjects::consumeAble)
                                     .field("thirstItems", &InstantiatingObjects::thirstItems)
                                     .field("Food", &InstantiatingObjects::Food)
                                     .field("Money", &InstantiatingObjects::Money)
                                     .field("Gernades", &InstantiatingObjects::Gernades)
                                     .field("force", &InstantiatingObjects::force)
                                     .build();
    return type;
}

void InstantiatingObjects::Spawn(const std::vector<frost::Template>& list, int count, Vec3 at, bool push,
                                 std::optional<int> index) {
    // A zero count or an empty list is a silent no-op, and it is tested before the index, so an
    // empty list never logs an error. A caller that has taken payment must check for both itself.
    if (count <= 0 || list.empty()) return;
    // A list of 3 accepts indices 0 to 2. A bad index is logged and nothing is cloned.
    if (index && (*index < 0 || *index >= static_cast<int>(list.size()))) {
        world().log().error("InstantiatingObjects: there is no template " + std::to_string(*index) + " in a list of " +
                            std::to_string(list.size()));
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each clone, so one call can mix templates. The list size is passed as an
        // exclusive upper bound: 3 entries give 0, 1 or 2.
        const int chosen = index ? *index : world().random().range(0, static_cast<int>(list.size()));
        frost::GameObject* clone = world().instantiate(list[static_cast<std::size_t>(chosen)], at, {});
        // Clones made earlier in the loop stay in the world.
        if (clone == nullptr) return;  // an emptied entry ends the drop, as a failed clone does
        if (!push) continue;
        // The push follows the clone's own up axis, not the world's: unrotated and with the
        // default force of 2 it is (0, 2, 0). A clone without a rigid body is left where it
        // appeared.
        if (auto* body = clone->getComponent<frost::Rigidbody>()) body->AddForce(clone->rotation() * Vec3{0, 1, 0} * force);
    }
}

void InstantiatingObjects::InstantiatePaidWeapon(int count, Vec3 p, bool push) { Spawn(paidWeapons, count, p, push); }
void InstantiatingObjects::InstantiateFreeWeapon(int count, Vec3 p, bool push) { Spawn(freeWeapons, count, p, push); }
void InstantiatingObjects::InstantiatePaidAmo(int count, Vec3 p, bool push) { Spawn(PaidAmo, count, p, push); }
void InstantiatingObjects::InstantiateFreeAmo(int count, Vec3 p, bool push) { Spawn(freeAmo, count, p, push); }
void InstantiatingObjects::InstantiateConsumeAble(int count, Vec3 p, bool push) { Spawn(consumeAble, count, p, push); }
// The id is a position in thirstItems, and all `count` clones use that same template.
void InstantiatingObjects::InstantiateThirstItems(int count, Vec3 p, bool push, int id) {
    Spawn(thirstItems, count, p, push, id);
}
// Passing no index makes Spawn draw at random from the same list.
void InstantiatingObjects::InstantiateThirstItemsRandom(int count, Vec3 p, bool push) {
    Spawn(thirstItems, count, p, push);
}
void InstantiatingObjects::InstantiateFood(int count, Vec3 p, bool push) { Spawn(Food, count, p, push); }
void InstantiatingObjects::InstantiateMoney(int count, Vec3 p, bool push) { Spawn(Money, count, p, push); }
void InstantiatingObjects::InstantiateGernades(int count, Vec3 p, bool push) { Spawn(Gernades, count, p, push); }
