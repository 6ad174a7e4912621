/*
 * Spawns squad enemies around a point while the player is near. Start scatters m_MaxCount spawn
 * points and may spawn after placing each one; from then on Update calls TrySpawn when the delay
 * has passed and there is room. TrySpawn enters new agents in m_AliveAgents, whose size is what
 * Update holds against the maximum, and On_AgentDeath takes them out again.
 */
#include "world/ai_group.h"

#include <algorithm>

#include "flow/player_references.h"
#include "platform/navigation/navigation.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

using frost::TypeBuilder;
using frost::TypeInfo;
using frost::Vec3;

const TypeInfo& AIGroup::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<AIGroup>("AIGroup")
            .field("m_GroupColor", &AIGroup::m_GroupColor)
            .field("m_EnableSpawning", &AIGroup::m_EnableSpawning)
            .field("m_MakeAgentsChildren", &AIGroup::m_MakeAgentsChildren)
            .field("m_AgentTemplates", &AIGroup::m_AgentTemplates)
            .field("m_GroupRadius", &AIGroup::m_GroupRadius, frost::Range{0, 1000})
            .field("m_MaxCount", &AIGroup::m_MaxCount, frost::Range{0, 1000})
            .field("m_SpawnInterval", &AIGroup::m_SpawnInterval, frost::Range{0, 3600})
            .field("distanceToInstantiate", &AIGroup::distanceToInstantiate, frost::Range{0, 10000})
            .field("m_LastUpdateTime", &AIGroup::m_LastUpdateTime, frost::Range{0, 1e9})
            .field("m_SpawnPoints", &AIGroup::m_SpawnPoints)
            .field("m_AliveAgents", &AIGroup::m_AliveAgents)
            .field("m_Player", &AIGroup::m_Player)
            .field("playerReferences", &AIGroup::playerReferences)
            .operation("TrySpawn", &AIGroup::TrySpawn)
            .operation("On_AgentDeath", &AIGroup::On_AgentDeath)
            .check([](const AIGroup& g, frost::ReadContext& c) {
                if (g.m_AgentTemplates.empty())
                    c.failWith("the enemy group \"" + g.gameObject().name() +
                               "\" has no enemy templates in m_AgentTemplates; it needs at least one");
            })
            .build();
    return type;
}

bool AIGroup::PlayerIsNear() const {
    // Without a known player this is false, so neither Start nor Update spawns.
    return m_Player && frost::distance(m_Player->position(), gameObject().position()) < distanceToInstantiate;
}

void AIGroup::Start() {
    playerReferences = world().findObjectOfType<PlayerReferences>();
    // The registry's player may still be empty here; Update then looks again each frame.
    if (playerReferences) m_Player = playerReferences->player;
    if (m_MaxCount <= 0) return;
    auto& random = world().random();
    for (int i = 0; i < m_MaxCount; ++i) {
        const frost::Vec2 a = random.insideUnitCircle();
        const frost::Vec2 b = random.insideUnitCircle();
        // x and z come from separate draws, so the points fill a square rather than a circle: with
        // radius 10, draws of 0.9 and 0.9 land about 12.7 from the centre.
        Vec3 p = gameObject().position() + Vec3{a.x, 0, b.y} * m_GroupRadius;
        // With no walkable point found, the scattered point is kept as it is.
        if (const auto ground = frost::nearestWalkablePoint(world(), p, 10)) p = *ground;
        m_SpawnPoints.push_back(p);
        // These spawns do not wait for m_SpawnInterval, so a group starting near the player can
        // fill up at once. TrySpawn chooses among the points placed so far.
        if (PlayerIsNear()) TrySpawn();
        m_EnableSpawning = true;
    }
}

void AIGroup::Update() {
    if (!m_Player && playerReferences && playerReferences->player) m_Player = playerReferences->player;
    if (!m_EnableSpawning) return;
    if (world().time().time() > m_LastUpdateTime && static_cast<int>(m_AliveAgents.size()) < m_MaxCount &&
        PlayerIsNear())
        TrySpawn();
}

void AIGroup::TrySpawn() {
    if (m_SpawnPoints.empty() || m_AgentTemplates.empty()) return;
    auto& random = world().random();
    // Despite its name this holds the earliest time of the next spawn: at 100 seconds with an
    // interval of 30 it becomes 130. It is set before the clone is made, so a failed attempt also
    // waits.
    m_LastUpdateTime = static_cast<float>(world().time().time()) + m_SpawnInterval;
    const Vec3 point = m_SpawnPoints[static_cast<std::size_t>(random.range(0, static_cast<int>(m_SpawnPoints.size())))];
    const frost::Template& chosen =
        m_AgentTemplates[static_cast<std::size_t>(random.range(0, static_cast<int>(m_AgentTemplates.size())))];
    const frost::Quaternion turn = frost::Quaternion::euler({0, random.range(-360.0f, 360.0f), 0});
    frost::GameObject* clone = world().instantiate(chosen, point, turn);
    if (clone == nullptr) return;  // an emptied agent template
    if (m_MakeAgentsChildren) clone->setParent(&gameObject(), true);
    // A clone without a SquadAgent is not listed and does not count towards m_MaxCount.
    if (auto* agent = clone->getComponent<kits::SquadAgent>()) {
        m_AliveAgents.emplace_back(agent);
        agent->aiGroupReference = &gameObject();
    }
}

void AIGroup::On_AgentDeath(frost::GameObject* agent) {
    if (agent == nullptr) return;
    const kits::SquadAgent* dying = agent->getComponent<kits::SquadAgent>();
    const auto it = std::find_if(m_AliveAgents.begin(), m_AliveAgents.end(),
                                 [&](const frost::Ref<kits::SquadAgent>& a) { return a.get() == dying; });
    // Removing the entry makes the room in which Update may spawn a replacement, once the delay
    // has passed.
    if (it != m_AliveAgents.end()) m_AliveAgents.erase(it);
}
