/*
 * Damage leads to Die, which reports to the group, marks the agent dead and schedules RemoveBody.
 */
#include "kits/squad_agent.h"

#include "platform/core/world.h"

namespace kits {

void SquadAgent::Damage(float amount) {
    if (isDead) return;
    health -= amount;
    if (health <= 0) Die();
}

void SquadAgent::Die() {
    // Runs before the isDead test, so an agent that died while disabled can still report on a
    // later call.
    if (enabled() && !onDeadFlag && aiGroupReference) {
        for (const auto& c : aiGroupReference->components())
            if (auto* group = dynamic_cast<SquadGroupListener*>(c.get())) {
                group->On_AgentDeath(&gameObject());
                break;
            }
        onDeadFlag = true;
    }
    if (isDead) return;
    isDead = true;
    // Damage may have left it negative: 30 minus 50 is -20.
    health = 0;
    invoke("RemoveBody", corpseSeconds);
}

void SquadAgent::RemoveBody() { world().destroy(gameObject()); }

void EnemyHitZone::Damage(float amount) {
    if (SquadAgent* agent = health.get()) agent->Damage(amount);
}

}  // namespace kits
