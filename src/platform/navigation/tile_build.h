#pragma once
// One tile of a navigation mesh, voxelised by Recast from the triangles
// around it. A tile is built in its own space (x and z from its corner), so
// its polygons depend on what lies in and around it and not on where it
// lies: the tiles of open ground are alike, and one process builds each
// kind once and keeps it (up to kCachedTiles of them) for every mesh and
// world that needs it again. What a recipe gives never depends on what was
// built before it.

#include <memory>
#include <vector>

#include "platform/navigation/static_geometry.h"

namespace frost::navigation {

// What Recast's polygon mesh and its detail mesh hold, as Detour's tile
// data is made from them.
struct TileMesh {
    int verticesPerPolygon = 0;
    int polygonCount = 0;
    float minY = 0, maxY = 0;
    std::vector<unsigned short> vertices;  // x, y, z in cells from the tile's corner
    std::vector<unsigned short> polygons;  // 2 * verticesPerPolygon a polygon
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned int> detailMeshes;      // 4 a polygon
    std::vector<float> detailVertices;           // in the tile's space
    std::vector<unsigned char> detailTriangles;  // 4 a triangle
};

struct TileRecipe {
    float agentRadius = 0, agentHeight = 0, agentClimb = 0;
    float minY = 0, maxY = 0;  // the surface's box
    TriangleSoup triangles;    // in the tile's space, cut to the tile and its border
};

// The cells beyond each side of a tile that it is built with, so that the
// walls just outside it narrow its ground as they narrow its neighbour's.
int tileBorderCells(float agentRadius);

// The tile, or null when no walkable ground came of it. Throws
// std::runtime_error when Recast cannot build it.
std::shared_ptr<const TileMesh> buildTile(const TileRecipe& recipe);

inline constexpr std::size_t kCachedTiles = 4096;

// Lets go of the tiles built so far, so that a measurement sees the first
// build of a process.
void forgetBuiltTiles();

}  // namespace frost::navigation
