/*
 * Works out the box and character sizes a surface's mesh is built with, and how many tiles that
 * box takes along x and along z.
 */
#include "platform/navigation/nav_mesh_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace frost::navigation {
namespace {

// A part of a tile counts as a whole one, and an empty span still gets one: 100 m over tiles of 32
// m is 3.125, so 4.
int tilesOver(float metres) { return std::max(1, static_cast<int>(std::ceil(metres / kTileMetres))); }

}  // namespace

NavMeshSettings NavMeshSettings::of(const NavMeshSurface& surface) {
    const Vec3 middle = surface.gameObject().position() + surface.center;
    const Vec3 half{std::abs(surface.size.x) / 2, std::abs(surface.size.y) / 2, std::abs(surface.size.z) / 2};
    NavMeshSettings s;
    s.min = middle - half;
    s.max = middle + half;
    // Rounded down, so the box can grow at the bottom but not lose ground: -10.1 becomes -10.25.
    s.min.y = std::floor(s.min.y / kCellHeight) * kCellHeight;
    s.agentRadius = surface.agentRadius;
    s.agentHeight = surface.agentHeight;
    s.agentClimb = surface.agentClimb;
    s.agentMaxSlope = surface.agentMaxSlope;
    return s;
}

int NavMeshSettings::tilesAcross() const { return tilesOver(max.x - min.x); }
int NavMeshSettings::tilesAlong() const { return tilesOver(max.z - min.z); }

}  // namespace frost::navigation
