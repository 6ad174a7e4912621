#pragma once
// A navigation agent: walks its object to a destination along the way the
// navigation mesh gives, around what stands in it, at its speed in game
// time, facing the way it goes, and stops within its stopping distance of
// the end. It asks for a new way when its destination or the mesh changes.
// An agent that stands off the mesh, or whose destination cannot be
// reached, goes as far as the mesh takes it: nowhere, or the reachable
// point nearest the destination.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/navigation/nav_mesh.h"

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
    // Stops the agent where it stands, with no destination.
    void ResetPath();
    // How far it still has to go along its way; 0 without one.
    float remainingDistance() const;

    // Room for its way is made with the agent, so that its walking
    // allocates nothing.
    void OnCreate() override { way_.corners.reserve(navigation::kMaxPathCorners); }
    void Update() override;

    static constexpr float kReachMetres = 100;

private:
    void plan();

    navigation::NavPath way_;  // its corners still ahead, the last at its end
    Vec3 plannedFor_;
    std::uint64_t meshVersion_ = 0;
    bool planned_ = false;
};

}  // namespace frost
