#pragma once
// A surface's navigation mesh: Detour's mesh of square tiles over the
// surface's box, each built by Recast from the static geometry around it,
// and the questions the game asks of it. Recast and Detour are in the
// navigation module (recast_detour.h), loaded when the first mesh is made;
// making one throws std::runtime_error when the module cannot be loaded.
//
// Points go in and come out where a character's feet are. Recast lays its
// walkable surface up to a cell's height above the ground it was made from
// (a quarter metre, exactly that on level ground at a whole number of
// quarter metres), so heights from the mesh are that much lower.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/navigation/nav_mesh_settings.h"
#include "platform/navigation/recast_detour.h"
#include "platform/navigation/static_geometry.h"

namespace frost::navigation {

// How far off the mesh a character may stand and still be on it: beside
// its edge, or above it (a start point in the air comes down to it).
inline constexpr Vec3 kStandingReach{2, 25, 2};
// The most corners a way is given; a longer one ends short of its goal.
inline constexpr int kMaxPathCorners = 128;

struct NavPath {
    std::vector<Vec3> corners;  // from the start, on the mesh, to the end; empty when there is no way
    bool complete = false;      // it ends at the goal, not at the nearest point that can be reached
};

class NavMesh {
public:
    explicit NavMesh(const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return settings_; }

    // Builds every tile from `geometry`; returns what could not be built.
    std::vector<std::string> build(const StaticGeometry& geometry);
    // Builds again the tiles that any of `changed` reaches into.
    std::vector<std::string> rebuild(const StaticGeometry& geometry, const std::vector<physics::Aabb>& changed);

    // The point of the mesh nearest `point` within `reach` (half a box's
    // size about it), if any.
    std::optional<Vec3> nearest(Vec3 point, Vec3 reach) const;
    // The way from `from` to `to` (both within kStandingReach of the mesh)
    // as the corners a character turns at, into `out`: it is given room for
    // kMaxPathCorners the first time, so that asking again allocates nothing.
    void path(Vec3 from, Vec3 to, NavPath& out) const;
    // Where a step from `from` toward `to` ends on the mesh: held at its
    // edges, sliding along them, at the ground's height there. None when
    // `from` is off the mesh.
    std::optional<Vec3> walk(Vec3 from, Vec3 to) const;

    int tileCount() const;
    int polygonCount() const;

private:
    std::optional<std::string> buildTile(const StaticGeometry& geometry, int x, int z);

    NavMeshSettings settings_;
    int tilesAcross_, tilesAlong_, maxPolygons_;
    std::unique_ptr<DetourMesh> detour_;  // in the navigation module
    TileRecipe recipe_;                   // its room kept from one tile's build to the next
};

}  // namespace frost::navigation
