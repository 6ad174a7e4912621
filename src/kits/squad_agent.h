#pragma once
// Stand-ins for the squad AI kit: an agent with its health and death
// routine, the hit zones on its body, and squad captains with their
// formation followers.
//
// An agent with a navigation agent on its object chases the player (the
// object tagged "Player") while the player is within its chase range: it
// is sent after the player, along the navigation mesh and around what
// stands in the way, again whenever the player has moved a metre from where
// it was sent, and stops at the navigation agent's stopping distance. Out
// of range, or dead, it stands.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/data/shared_list.h"

namespace frost {
class NavMeshAgent;
}

namespace kits {

// What an agent's group hears when one of its agents dies.
class SquadGroupListener {
public:
    virtual ~SquadGroupListener() = default;
    virtual void On_AgentDeath(frost::GameObject* agent) = 0;
};

class SquadAgent : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float health = 100;
    // The group that spawned this agent; empty for agents placed in the scene.
    frost::Ref<frost::GameObject> aiGroupReference;
    // Set once the death has been reported to the group.
    bool onDeadFlag = false;
    bool isDead = false;
    float corpseSeconds = 3;  // the body is removed this long after death
    float chaseRange = 40;    // metres

    void Start() override;
    void Update() override;
    // Takes health; at 0 or below the agent dies.
    void Damage(float amount);
    // The death routine: reports to the group once, then the kit's own death.
    void Die();
    void RemoveBody();

private:
    frost::Ref<frost::GameObject> player_;
    frost::Ref<frost::NavMeshAgent> legs_;  // found at start
    frost::Vec3 chasedTo_;  // where the player was when the agent was last sent
};

// A collider on one body part of an agent.
class EnemyHitZone : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    bool isHead = false;
    float damageMultiplier = 1;
    frost::Ref<SquadAgent> health;  // the agent the zone belongs to

    void Damage(float amount);
};

// A health bar drawn over an enemy, among its children.
class SpriteHealthBar : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    float health = 100;
    void TakeDamage(float amount) { health -= amount; }
};

class FormationFollower : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
};

class SquadCaptain : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    frost::SharedList<frost::Ref<FormationFollower>> squadMembers;
};

}  // namespace kits
