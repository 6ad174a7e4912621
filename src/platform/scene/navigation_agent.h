#pragma once
// A navigation agent: walks its object towards a destination over the
// walkable ground at its speed, in game time, facing the way it goes, and
// stops within its stopping distance of it.

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

class NavMeshAgent : public Component {
public:
    static const TypeInfo& typeInfo();

    float speed = 3.5f;  // metres per second of game time
    float stoppingDistance = 0;
    // Where it is going: the walkable point nearest the point it was sent to.
    Vec3 destination;
    bool hasDestination = false;

    // Sends the agent to the walkable point nearest `target` within
    // kReachMetres; false (and the old destination kept) when no walkable
    // ground is that near.
    bool SetDestination(Vec3 target);
    // How far it still has to go; 0 without a destination.
    float remainingDistance() const;

    void Update() override;

    static constexpr float kReachMetres = 100;
};

}  // namespace frost
