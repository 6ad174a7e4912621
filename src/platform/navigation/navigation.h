#pragma once
// The scene's navigation, a service of the world: a Detour mesh for each
// enabled NavMeshSurface, and the questions the game asks of the ground
// (the nearest walkable point, the way between two points, a step along
// the ground).
//
// A mesh is built the first time the scene is asked about after it was
// loaded, from the static colliders there are then, and it keeps in step
// with them: when colliders come or go (a level's template cloned, a bottle
// shot to pieces, a scene loaded over the last one), the tiles that the
// changed colliders reach into are built again at the next question, and
// the rest are kept. A collider moved without a rigid body is not looked
// for; what moves carries a body, and no body's collider is ground. A
// question that finds nothing changed allocates nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/static_geometry.h"

namespace frost {

class NavMeshSurface;

class Navigation final : public WorldService {
public:
    static Navigation& of(World& world) { return world.service<Navigation>(); }
    void attach(World& world) override { world_ = &world; }

    // Surfaces join as they are enabled and leave as they are disabled.
    void add(NavMeshSurface& surface);
    void remove(NavMeshSurface& surface);

    // The walkable point nearest `point` within `maxDistance`, over every
    // surface; none when nothing is that close.
    std::optional<Vec3> nearestPoint(Vec3 point, float maxDistance);
    // The way from `from` to `to` on the mesh that `from` stands on, into
    // `out` (see NavMesh::path), or as a new value.
    void path(Vec3 from, Vec3 to, navigation::NavPath& out);
    navigation::NavPath path(Vec3 from, Vec3 to);
    // Where a step from `from` toward `to` ends on the ground (see
    // NavMesh::walk); none when `from` stands off every mesh.
    std::optional<Vec3> walk(Vec3 from, Vec3 to);
    // Moves on whenever a mesh is built or changes, so that whoever follows
    // a path knows to ask for a new one.
    std::uint64_t version();
    // The meshes, one per surface, as they are now.
    const std::vector<std::unique_ptr<navigation::NavMesh>>& meshes();

private:
    void update();
    void rebuild();
    navigation::NavMesh* meshUnder(Vec3 point);

    World* world_ = nullptr;
    std::vector<NavMeshSurface*> surfaces_;
    bool surfacesChanged_ = false;
    std::uint64_t instances_ = 0, colliders_ = 0, structure_ = 0;
    navigation::StaticGeometry geometry_, earlier_;
    std::vector<physics::Aabb> changed_;
    std::vector<std::unique_ptr<navigation::NavMesh>> meshes_;
    std::vector<navigation::NavMeshSettings> refused_;  // surfaces too large for a mesh, told once
    std::uint64_t version_ = 0;
};

// The walkable point nearest `point` within `maxDistance`; see Navigation.
std::optional<Vec3> nearestWalkablePoint(World& world, Vec3 point, float maxDistance);

}  // namespace frost
