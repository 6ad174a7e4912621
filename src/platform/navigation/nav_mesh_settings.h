#pragma once
// What a navigation mesh is built with: the box it covers in the world and
// the characters' size, taken from a NavMeshSurface; and the grid the mesh
// is voxelised on, the same for every surface.
//
// The mesh is cut into square tiles so that a change of the scene rebuilds
// only the tiles it touches. Cells are half a metre across and a quarter
// metre high, both exact in binary: the open ground's tiles are then the
// same, bit for bit, wherever they lie, and are built once (tile_build.h).

#include "platform/base/math.h"

namespace frost {

class NavMeshSurface;

namespace navigation {

inline constexpr float kCellSize = 0.5f;
inline constexpr float kCellHeight = 0.25f;
inline constexpr int kTileCells = 64;
inline constexpr float kTileMetres = kTileCells * kCellSize;

struct NavMeshSettings {
    Vec3 min, max;  // the box; min.y lies on the grid of cell heights
    float agentRadius = 0, agentHeight = 0, agentClimb = 0, agentMaxSlope = 0;

    static NavMeshSettings of(const NavMeshSurface& surface);
    int tilesAcross() const;  // along x
    int tilesAlong() const;   // along z
    bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace navigation
}  // namespace frost
