#pragma once
// One tile of a navigation mesh, voxelised by Recast (in the navigation
// module, recast_detour.h) from the triangles around it. A tile is built in
// its own space (x and z from its corner), so its polygons depend on what
// lies in and around it and not on where it lies: the tiles of open ground
// are alike, and one process builds each kind once and keeps it (up to
// kCachedTiles of them) for every mesh and world that needs it again. What
// a recipe gives never depends on what was built before it.

#include <cstddef>
#include <memory>

#include "platform/navigation/recast_detour.h"

namespace frost::navigation {

// The cells beyond each side of a tile that it is built with, so that the
// walls just outside it narrow its ground as they narrow its neighbour's.
int tileBorderCells(float agentRadius);

// The tile, or null when no walkable ground came of it. Throws
// std::runtime_error when the module cannot be loaded or Recast cannot
// build the tile.
std::shared_ptr<const TileMesh> buildTile(const TileRecipe& recipe);

inline constexpr std::size_t kCachedTiles = 4096;

// Lets go of the tiles built so far, so that a measurement sees the first
// build of a process.
void forgetBuiltTiles();

}  // namespace frost::navigation
