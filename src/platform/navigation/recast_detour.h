#pragma once
// The seam between the navigation and the module that holds Recast and
// Detour (modules/recast_detour.cpp, loaded when the first navigation mesh
// is made). Debian builds the two as shared libraries only, which bring
// the shared C++ runtime with them: linked into the program they cost every
// launch some 0.75 ms of mapping and relocating, a third of a launch that
// loads nothing; behind the seam, only a run that navigates loads them.
// Only standard types cross it, and no exception does.

#include <string>
#include <vector>

namespace frost::navigation {

// The areas of triangles and polygons, as Recast marks them.
inline constexpr unsigned char kWalkableArea = 63;
inline constexpr unsigned char kUnwalkableArea = 0;

// Triangles, each with its own three corners, and whether it is walkable.
struct TriangleSoup {
    std::vector<float> vertices;       // x, y, z of three corners a triangle
    std::vector<unsigned char> areas;  // one a triangle: kWalkableArea or kUnwalkableArea
    std::size_t count() const { return areas.size(); }
};

// What one tile is voxelised from, in the tile's own space (x and z from
// its corner): the grid, the characters' size, the height of the box, and
// the triangles cut to the tile and its border.
struct TileRecipe {
    float cellSize = 0, cellHeight = 0;
    int tileCells = 0, borderCells = 0;
    float agentRadius = 0, agentHeight = 0, agentClimb = 0;
    float minY = 0, maxY = 0;
    TriangleSoup triangles;
};

// What Recast's polygon mesh and its detail mesh hold, as Detour's tile
// data is made from them, in the tile's space.
struct TileMesh {
    int verticesPerPolygon = 0;
    int polygonCount = 0;
    float minY = 0, maxY = 0;
    std::vector<unsigned short> vertices;  // x, y, z in cells from the tile's corner
    std::vector<unsigned short> polygons;  // 2 * verticesPerPolygon a polygon
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned int> detailMeshes;      // 4 a polygon
    std::vector<float> detailVertices;           // x, y, z
    std::vector<unsigned char> detailTriangles;  // 4 a triangle
};

struct DetourMeshSettings {
    float origin[3] = {0, 0, 0};  // the corner of tile 0, 0
    float tileMetres = 0, cellSize = 0, cellHeight = 0;
    int maxTiles = 0, maxPolygons = 0;
    float agentRadius = 0, agentHeight = 0, agentClimb = 0;
};

// A Detour mesh of tiles and the queries on it. Points are on Detour's
// surface (x, y, z); `reach` is half the size of the box a point is looked
// for in.
class DetourMesh {
public:
    virtual ~DetourMesh() = default;
    // Puts `tile` (null: none) at x, z with its corner at cornerX, cornerZ,
    // in place of what was there; false with `whyNot` said.
    virtual bool placeTile(int x, int z, const TileMesh* tile, float cornerX, float cornerZ, std::string& whyNot) = 0;
    virtual bool nearest(const float point[3], const float reach[3], float at[3]) const = 0;
    // The corners from `from` to `to` into `corners` (room for `maxCorners`),
    // their count as the result: 0 when there is no way; `complete` when it
    // ends at the goal, not at the nearest point that can be reached.
    virtual int path(const float from[3], const float to[3], const float reach[3], float* corners, int maxCorners,
                     bool& complete) const = 0;
    // Where a step from `from` toward `to` ends on the surface, held at its
    // edges; false when `from` is off it.
    virtual bool walk(const float from[3], const float to[3], const float reach[3], float at[3]) const = 0;
    virtual int tileCount() const = 0;
    virtual int polygonCount() const = 0;
};

inline constexpr const char* kNavigationModule = "frostline-navigation";
inline constexpr const char* kDetourMeshEntry = "frostline_detour_mesh";
inline constexpr const char* kVoxeliseEntry = "frostline_voxelise_tile";
// The module's entry points: a new empty mesh, or null with `whyNot` said;
// and a tile voxelised, or null: with `whyNot` said when Recast could not
// build it, empty when no walkable ground came of it.
using MakeDetourMesh = DetourMesh*(const DetourMeshSettings& settings, std::string& whyNot);
using VoxeliseTile = TileMesh*(const TileRecipe& recipe, std::string& whyNot);

}  // namespace frost::navigation
