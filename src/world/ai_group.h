#pragma once
// An enemy group: a point with a radius where, at start, spawn points are
// scattered on the walkable ground; while the player is near, the group keeps
// up to m_MaxCount squad-AI enemies alive there, one new enemy at most every
// m_SpawnInterval seconds.

#include <vector>

#include "kits/squad_agent.h"
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/template.h"

class PlayerReferences;

class AIGroup : public frost::Component, public kits::SquadGroupListener {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Color m_GroupColor;
    bool m_EnableSpawning = true;
    bool m_MakeAgentsChildren = true;
    std::vector<frost::Template> m_AgentTemplates;
    float m_GroupRadius = 10;
    int m_MaxCount = 3;
    float m_SpawnInterval = 30;
    float distanceToInstantiate = 30;
    float m_LastUpdateTime = 0;
    std::vector<frost::Vec3> m_SpawnPoints;
    std::vector<frost::Ref<kits::SquadAgent>> m_AliveAgents;
    frost::Ref<frost::GameObject> m_Player;
    frost::Ref<PlayerReferences> playerReferences;

    void Start() override;
    void Update() override;
    void TrySpawn();
    void On_AgentDeath(frost::GameObject* agent) override;

private:
    bool PlayerIsNear() const;
};
