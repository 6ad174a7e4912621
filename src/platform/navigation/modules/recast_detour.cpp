// The navigation module: Recast voxelises a tile, Detour keeps the tiles as
// a mesh and answers the queries (see recast_detour.h).

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "platform/navigation/recast_detour.h"

namespace {

using frost::navigation::DetourMesh;
using frost::navigation::DetourMeshSettings;
using frost::navigation::TileMesh;
using frost::navigation::TileRecipe;

// The recipe's area codes are handed to Recast as they stand, so both sets of constants must
// agree.
static_assert(frost::navigation::kWalkableArea == RC_WALKABLE_AREA);
static_assert(frost::navigation::kUnwalkableArea == RC_NULL_AREA);

// A deleter with the library's free function fixed in its type, so that each early return in
// voxelise releases whatever the steps before it allocated.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Turns the recipe's metres into whole cells. Height and radius round up and climb rounds down, so
// rounding never flatters the agent: with cells 0.25 high, a height of 1.8 (7.2 cells) becomes 8
// and a climb of 0.6 (2.4 cells) becomes 2.
rcConfig configOf(const TileRecipe& r) {
    rcConfig c{};
    c.cs = r.cellSize;
    c.ch = r.cellHeight;
    c.walkableHeight = static_cast<int>(std::ceil(r.agentHeight / r.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(r.agentClimb / r.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(r.agentRadius / r.cellSize));
    c.maxEdgeLen = r.tileCells;
    c.maxSimplificationError = 0.6f;
    c.minRegionArea = 16;  // cells: islands under 4 m² are dropped
    c.mergeRegionArea = 400;
    // Detour takes no more than six vertices a polygon, so a larger number here would make
    // placeTile fail.
    c.maxVertsPerPoly = 6;
    c.tileSize = r.tileCells;
    c.borderSize = r.borderCells;
    // The grid holds the tile and a border on both sides: 100 tile cells with a border of 4 make
    // 108.
    c.width = c.height = r.tileCells + 2 * r.borderCells;
    c.detailSampleDist = r.cellSize * 6;
    c.detailSampleMaxError = r.cellHeight;
    // x and z count from the tile's own corner, so the border starts below zero and the triangles
    // must be given relative to that corner too. Heights are not shifted.
    const float border = static_cast<float>(r.borderCells) * r.cellSize;
    const float far = static_cast<float>(r.tileCells) * r.cellSize + border;
    const float bmin[3] = {-border, r.minY, -border}, bmax[3] = {far, r.maxY, far};
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    return c;
}

// Recast's steps for a tile, as its own tiled builds take them; null with
// `whyNot` empty when no walkable ground came of it.
TileMesh* voxelise(const TileRecipe& r, std::string& whyNot) {
    const auto failed = [&](const char* step) {
        whyNot = std::string("Recast could not ") + step + " for a navigation tile";
        return nullptr;
    };
    const rcConfig c = configOf(r);
    // False turns off Recast's logging and timers.
    rcContext context(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return failed("make a heightfield");
    // This overload takes no index list: each triangle is three vertices in a row, with one area
    // code.
    if (!rcRasterizeTriangles(&context, r.triangles.vertices.data(), r.triangles.areas.data(),
                              static_cast<int>(r.triangles.count()), *solid, c.walkableClimb))
        return failed("rasterise the triangles");
    // The order matters. The first filter makes low obstacles such as kerbs walkable again, and
    // the next two take away spans at drops and under low ceilings; run after the ledge filter,
    // the first could undo its work.
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *compact))
        return failed("compact the heightfield");
    // The later steps read only the compact field, so the larger one's memory is given back before
    // they run.
    solid.reset();
    // Drawing the edge in by the radius lets the queries treat an agent as a point: a path along
    // the mesh's edge still keeps its body clear of walls.
    if (!rcErodeWalkableArea(&context, c.walkableRadius, *compact))
        return failed("narrow the ground by the agents' radius");
    // Layer regions need no distance field built first. Cells in the border are set apart here,
    // after erosion has used them, so polygons stop at the tile's edge although the ground beyond
    // it has been taken into account.
    if (!rcBuildLayerRegions(&context, *compact, c.borderSize, c.minRegionArea)) return failed("find the regions");

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return failed("trace the contours");
    // `whyNot` is left untouched here, so the caller must pass it in empty to tell bare ground
    // from a failure.
    if (contours->nconts == 0) return nullptr;
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *polygons))
        return failed("make the polygons");
    if (polygons->npolys == 0) return nullptr;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, c.detailSampleDist, c.detailSampleMaxError, *detail))
        return failed("give the polygons their heights");

    auto tile = std::make_unique<TileMesh>();
    const rcPolyMesh& p = *polygons;
    tile->verticesPerPolygon = p.nvp;
    tile->polygonCount = p.npolys;
    tile->minY = p.bmin[1];
    tile->maxY = p.bmax[1];
    tile->vertices.assign(p.verts, p.verts + 3 * p.nverts);
    // Each polygon takes 2 * nvp entries: its vertex indices, then as many for the neighbours
    // across its edges.
    tile->polygons.assign(p.polys, p.polys + 2 * p.nvp * p.npolys);
    tile->areas.assign(p.areas, p.areas + p.npolys);
    // The flag must not be zero: Detour's default filter passes only polygons that have at least
    // one of its included bits set.
    tile->flags.assign(static_cast<std::size_t>(p.npolys), 1);  // every polygon is walked the same
    const rcPolyMeshDetail& d = *detail;
    // Four numbers describe each detail mesh: first vertex, vertex count, first triangle, triangle
    // count. A detail triangle below also takes four, its three corners and its edge flags.
    tile->detailMeshes.assign(d.meshes, d.meshes + 4 * d.nmeshes);
    tile->detailVertices.assign(d.verts, d.verts + 3 * d.nverts);
    tile->detailTriangles.assign(d.tris, d.tris + 4 * d.ntris);
    // The caller owns the tile from here on.
    return tile.release();
}

// The nodes one search may use; when they run out, Detour settles for the best partial path found
// so far.
constexpr int kSearchNodes = 2048;
// A corridor longer than this is cut, and since its last polygon is then not the goal, path
// reports it as incomplete.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxVisited = 16;

// Owns one Detour mesh and the query object that reads it. The constructor only allocates, so
// start must have succeeded before the other methods are called; they use both handles unchecked.
class RecastDetourMesh final : public DetourMesh {
public:
    explicit RecastDetourMesh(const DetourMeshSettings& settings) : settings_(settings) {}

    bool start(std::string& whyNot) {
        dtNavMeshParams params{};
        rcVcopy(params.orig, settings_.origin);
        params.tileWidth = params.tileHeight = settings_.tileMetres;
        params.maxTiles = settings_.maxTiles;
        params.maxPolys = settings_.maxPolygons;
        // Detour's allocators return null when memory runs out, so the handles are tested before
        // init is called on them.
        if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
            dtStatusFailed(query_->init(mesh_.get(), kSearchNodes))) {
            whyNot = "Detour could not make a navigation mesh of " + std::to_string(settings_.maxTiles) + " tiles";
            return false;
        }
        return true;
    }

    bool placeTile(int x, int z, const TileMesh* tile, float cornerX, float cornerZ, std::string& whyNot) override {
        // The old tile goes first even if nothing replaces it, so ground that has vanished stops
        // being walkable. Detour also refuses to add a tile where one already stands. If a later
        // step fails, the place stays empty.
        if (const dtTileRef old = mesh_->getTileRefAt(x, z, 0)) mesh_->removeTile(old, nullptr, nullptr);
        if (tile == nullptr) return true;
        // Polygon vertices are cell counts that Detour offsets by bmin, but detail vertices are in
        // metres and need the corner added here: with a corner at x = 50, a vertex at 3.5 goes in
        // at 53.5. The shift is made on a copy because the tile is const.
        detailVertices_ = tile->detailVertices;
        for (std::size_t i = 0; i < detailVertices_.size(); i += 3) {
            detailVertices_[i] += cornerX;
            detailVertices_[i + 2] += cornerZ;
        }
        dtNavMeshCreateParams p{};
        p.verts = tile->vertices.data();
        p.vertCount = static_cast<int>(tile->vertices.size() / 3);
        p.polys = tile->polygons.data();
        p.polyFlags = tile->flags.data();
        p.polyAreas = tile->areas.data();
        p.polyCount = tile->polygonCount;
        p.nvp = tile->verticesPerPolygon;
        p.detailMeshes = tile->detailMeshes.data();
        p.detailVerts = detailVertices_.data();
        p.detailVertsCount = static_cast<int>(detailVertices_.size() / 3);
        p.detailTris = tile->detailTriangles.data();
        p.detailTriCount = static_cast<int>(tile->detailTriangles.size() / 4);
        p.tileX = x;
        p.tileY = z;
        p.bmin[0] = cornerX;
        p.bmin[1] = tile->minY;
        p.bmin[2] = cornerZ;
        // The bounds in x and z are the whole tile, not the extent of its polygons: neighbouring
        // tiles are linked by edges that lie on these sides.
        p.bmax[0] = cornerX + settings_.tileMetres;
        p.bmax[1] = tile->maxY;
        p.bmax[2] = cornerZ + settings_.tileMetres;
        p.walkableHeight = settings_.agentHeight;
        p.walkableRadius = settings_.agentRadius;
        p.walkableClimb = settings_.agentClimb;
        p.cs = settings_.cellSize;
        p.ch = settings_.cellHeight;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) {
            whyNot = "Detour could not make its data";
            return false;
        }
        // With DT_TILE_FREE_DATA the mesh owns the buffer and frees it when the tile is removed. A
        // failed add has not taken it over, so it is freed here.
        if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            whyNot = "Detour could not add it to the mesh";
            return false;
        }
        return true;
    }

    // A companion sent after the player asks within 100 m every frame, and a
    // box that wide holds hundreds of polygons. A box a few metres across is
    // asked first: Detour visits the polygons of a smaller box in the same
    // order as those of a larger one (tiles row by row, each tile's tree in
    // its order) and keeps the first of the nearest, so when the point found
    // is nearer than any polygon outside the small box can be, the large box
    // finds that same polygon and point. Outside the small box by one of its
    // reaches, a polygon is at least that far, less the climb a point over a
    // polygon is forgiven and the tree's rounding of bounds to cells.
    bool nearest(const float point[3], const float reach[3], float at[3]) const override {
        constexpr float kNearReach = 4;
        const float near[3] = {std::min(reach[0], kNearReach), std::min(reach[1], kNearReach),
                               std::min(reach[2], kNearReach)};
        dtPolyRef polygon;
        // If the reach is no larger than the small box on every axis, the two searches would be
        // the same, and only the last one runs.
        if (near[0] < reach[0] || near[1] < reach[1] || near[2] < reach[2]) {
            float nearAt[3];
            // With a wide reach, a climb of 0.5 and cells of 0.5, this is min(4, 4, 3.5) - 1 =
            // 2.5: a point found 2 m away is accepted, one 3 m away goes on to the full search. At
            // zero or below the small box can prove nothing and is not asked.
            const float sure = std::min({near[0], near[2], near[1] - settings_.agentClimb}) - 2 * settings_.cellSize;
            if (sure > 0 && locate(point, near, polygon, nearAt)) {
                const float dx = nearAt[0] - point[0], dy = nearAt[1] - point[1], dz = nearAt[2] - point[2];
                if (dx * dx + dy * dy + dz * dz < sure * sure) {
                    std::copy(nearAt, nearAt + 3, at);
                    return true;
                }
            }
        }
        return locate(point, reach, polygon, at);
    }

    // Finds a corridor of polygons, then pulls it tight into corners. Returns how many corners
    // were written, or 0 when either end is off the mesh or a search fails. `corners` needs room
    // for 3 * maxCorners floats.
    int path(const float from[3], const float to[3], const float reach[3], float* corners, int maxCorners,
             bool& complete) const override {
        complete = false;
        dtPolyRef start, goal;
        float startAt[3], goalAt[3];
        if (!locate(from, reach, start, startAt) || !locate(to, reach, goal, goalAt)) return 0;
        dtPolyRef polygons[kMaxPathPolygons];
        int count = 0;
        if (dtStatusFailed(
                query_->findPath(start, goal, startAt, goalAt, &filter_, polygons, &count, kMaxPathPolygons)) ||
            count == 0)
            return 0;
        // findPath also succeeds when the goal cannot be reached, with a corridor that ends as
        // near to it as the search came; only the last polygon tells the two cases apart.
        bool reaches = polygons[count - 1] == goal;
        float endAt[3] = {goalAt[0], goalAt[1], goalAt[2]};
        if (!reaches) query_->closestPointOnPoly(polygons[count - 1], goalAt, endAt, nullptr);
        int cornerCount = 0;
        const dtStatus straight = query_->findStraightPath(startAt, endAt, polygons, count, corners, nullptr, nullptr,
                                                           &cornerCount, maxCorners);
        if (dtStatusFailed(straight)) return 0;
        // Running out of room for corners still counts as success in Detour and shows only in this
        // detail bit; the last corner is then short of the goal.
        complete = reaches && !dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
        return cornerCount;
    }

    bool walk(const float from[3], const float to[3], const float reach[3], float at[3]) const override {
        dtPolyRef start;
        float startAt[3];
        if (!locate(from, reach, start, startAt)) return false;
        // Only x and z steer the step, so the target is put at the start's height.
        const float target[3] = {to[0], startAt[1], to[2]};
        dtPolyRef visited[kMaxVisited];
        int count = 0;
        if (dtStatusFailed(
                query_->moveAlongSurface(start, startAt, target, &filter_, at, visited, &count, kMaxVisited)) ||
            count == 0)
            return false;
        float height;
        // moveAlongSurface does not settle its result on the surface, so the height is read from
        // the last polygon visited. If that fails, the unsettled height stays.
        if (dtStatusSucceed(query_->getPolyHeight(visited[count - 1], at, &height))) at[1] = height;
        return true;
    }

    int tileCount() const override {
        int count = 0;
        // The const reference is needed: getTile's non-const overload is private in dtNavMesh.
        // Unused slots have no header and are skipped.
        const dtNavMesh& mesh = *mesh_;
        for (int i = 0; i < mesh.getMaxTiles(); ++i)
            if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++count;
        return count;
    }

    int polygonCount() const override {
        int count = 0;
        const dtNavMesh& mesh = *mesh_;
        for (int i = 0; i < mesh.getMaxTiles(); ++i)
            if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
        return count;
    }

private:
    // A search that finds no polygon in the box still succeeds, with reference 0, so both are
    // tested. `at` may be read only when this returns true.
    bool locate(const float point[3], const float reach[3], dtPolyRef& polygon, float* at) const {
        polygon = 0;
        return dtStatusSucceed(query_->findNearestPoly(point, reach, &filter_, &polygon, at)) && polygon != 0;
    }

    DetourMeshSettings settings_;
    // Declared before the query so that it is destroyed after it, as the query keeps a pointer to
    // the mesh.
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_{dtAllocNavMesh(), dtFreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_{dtAllocNavMeshQuery(), dtFreeNavMeshQuery};
    dtQueryFilter filter_;
    std::vector<float> detailVertices_;  // room kept from one tile to the next
};

}  // namespace

// Standard exceptions end here as null and a reason, because one leaving a noexcept function would
// terminate the program. The caller owns the mesh returned; one whose start failed is freed on the
// way out.
extern "C" __attribute__((visibility("default"))) DetourMesh* frostline_detour_mesh(const DetourMeshSettings& settings,
                                                                                      std::string& whyNot) noexcept {
    try {
        auto mesh = std::make_unique<RecastDetourMesh>(settings);
        return mesh->start(whyNot) ? mesh.release() : nullptr;
    } catch (const std::exception& e) {
        whyNot = std::string("the navigation mesh cannot be made: ") + e.what();
        return nullptr;
    }
}

// Null has two meanings for the caller: with `whyNot` filled in the build failed, with it still
// empty the tile has no walkable ground.
extern "C" __attribute__((visibility("default"))) TileMesh* frostline_voxelise_tile(const TileRecipe& recipe,
                                                                                       std::string& whyNot) noexcept {
    try {
        return voxelise(recipe, whyNot);
    } catch (const std::exception& e) {
        whyNot = std::string("a navigation tile cannot be built: ") + e.what();
        return nullptr;
    }
}
