/*
 * Steers a navigation agent to the player's current position, once in Start and then on every
 * Update, both through Follow. The player is looked up once, in Start, so an object tagged later
 * is not picked up.
 */
#include "world/follow_player_lion.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/navigation/navigation_agent.h"

const frost::TypeInfo& FollowPlayerLion::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<FollowPlayerLion>("FollowPlayerLion")
            .privateField("player", &FollowPlayerLion::player)
            .check([](const FollowPlayerLion& lion, frost::ReadContext& c) {
                if (lion.gameObject().getComponent<frost::NavMeshAgent>() == nullptr)
                    c.failWith("expected a NavMeshAgent on the same object to walk with");
            })
            .build();
    return type;
}

void FollowPlayerLion::Start() {
    player = world().findWithTag("Player");
    if (!player)
        world().log().warning("FollowPlayerLion on " + gameObject().path() +
                              ": no object is tagged \"Player\"; the companion stays where it is");
    Follow();
}

void FollowPlayerLion::Update() { Follow(); }

void FollowPlayerLion::Follow() {
    auto* agent = getComponent<frost::NavMeshAgent>();
    if (!player || agent == nullptr) return;
    // SetDestination stands first so that it runs on each call, also after the warning; warned_
    // only silences the repeats. It is not cleared again, so a player who returns and strays once
    // more causes no second warning.
    if (agent->SetDestination(player->position()) || warned_) return;
    warned_ = true;
    world().log().warning("FollowPlayerLion on " + gameObject().path() +
                          ": the player stands off the walkable ground; the companion keeps its last destination");
}
