/*
 * Drives an agent from chase to removal. Update sends the navigation agent after the player and
 * drops its path when the agent dies or the player is out of range. Damage, direct or through a
 * hit zone, leads to Die, which tells the group and schedules RemoveBody.
 */
#include "kits/squad_agent.h"

#include "platform/core/world.h"
#include "platform/navigation/navigation_agent.h"

namespace kits {
namespace {

// The player is chased afresh once this far from where the agent was sent.
constexpr float kChaseAgainMetres = 1;

}  // namespace

void SquadAgent::Start() {
    player_ = world().findWithTag("Player");
    legs_ = getComponent<frost::NavMeshAgent>();
}

void SquadAgent::Update() {
    frost::NavMeshAgent* legs = legs_.get();
    if (legs == nullptr) return;
    if (!player_ && !isDead) player_ = world().findWithTag("Player");
    // The distance is tested last, since it needs a player to measure to.
    if (isDead || !player_ || frost::distance(player_->position(), gameObject().position()) > chaseRange) {
        if (legs->hasDestination) legs->ResetPath();
        return;
    }
    const frost::Vec3 at = player_->position();
    // Measured from where the agent was last sent, so small steps add up until they reach a metre
    // and a new path is asked for.
    if (legs->hasDestination && frost::distance(at, chasedTo_) < kChaseAgainMetres) return;
    if (legs->SetDestination(at)) chasedTo_ = at;
}

void SquadAgent::Damage(float amount) {
    if (isDead) return;
    health -= amount;
    if (health <= 0) Die();
}

void SquadAgent::Die() {
    if (enabled() && !onDeadFlag && aiGroupReference) {
        for (const auto& c : aiGroupReference->components())
            if (auto* group = dynamic_cast<SquadGroupListener*>(c.get())) {
                group->On_AgentDeath(&gameObject());
                break;
            }
        onDeadFlag = true;
    }
    // The report above has its own flag, so a repeated call neither reports twice nor schedules a
    // second removal.
    if (isDead) return;
    isDead = true;
    health = 0;
    invoke("RemoveBody", corpseSeconds);
}

void SquadAgent::RemoveBody() { world().destroy(gameObject()); }

void EnemyHitZone::Damage(float amount) {
    if (SquadAgent* agent = health.get()) agent->Damage(amount);
}

}  // namespace kits
