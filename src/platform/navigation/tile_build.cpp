#include "platform/navigation/tile_build.h"

#include <recastnavigation/Recast.h>

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/navigation/nav_mesh_settings.h"

namespace frost::navigation {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void require(bool done, const char* step) {
    if (!done) throw std::runtime_error(std::string("Recast could not ") + step + " for a navigation tile");
}

template <class T>
void append(std::string& key, const T* data, std::size_t count) {
    key.append(reinterpret_cast<const char*>(data), count * sizeof(T));
}

std::string keyOf(const TileRecipe& r) {
    std::string key;
    const float head[] = {r.agentRadius, r.agentHeight, r.agentClimb, r.minY, r.maxY};
    append(key, head, std::size(head));
    append(key, r.triangles.vertices.data(), r.triangles.vertices.size());
    append(key, r.triangles.areas.data(), r.triangles.areas.size());
    return key;
}

rcConfig configOf(const TileRecipe& r) {
    rcConfig c{};
    c.cs = kCellSize;
    c.ch = kCellHeight;
    c.walkableHeight = static_cast<int>(std::ceil(r.agentHeight / kCellHeight));
    c.walkableClimb = static_cast<int>(std::floor(r.agentClimb / kCellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(r.agentRadius / kCellSize));
    c.maxEdgeLen = kTileCells;
    c.maxSimplificationError = 0.6f;
    c.minRegionArea = 16;  // cells: islands under 4 m² are dropped
    c.mergeRegionArea = 400;
    c.maxVertsPerPoly = 6;
    c.tileSize = kTileCells;
    c.borderSize = tileBorderCells(r.agentRadius);
    c.width = c.height = kTileCells + 2 * c.borderSize;
    c.detailSampleDist = kCellSize * 6;
    c.detailSampleMaxError = kCellHeight;
    const float border = static_cast<float>(c.borderSize) * kCellSize;
    const float far = kTileMetres + border;
    const float bmin[3] = {-border, r.minY, -border}, bmax[3] = {far, r.maxY, far};
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    return c;
}

// Recast's steps for a tile, as its own tiled builds take them.
std::shared_ptr<const TileMesh> voxelise(const TileRecipe& r) {
    const rcConfig c = configOf(r);
    rcContext context(false);
    Heightfield solid(rcAllocHeightfield());
    require(solid && rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch),
            "make a heightfield");
    const int triangles = static_cast<int>(r.triangles.count());
    require(rcRasterizeTriangles(&context, r.triangles.vertices.data(), r.triangles.areas.data(), triangles, *solid,
                                 c.walkableClimb),
            "rasterise the triangles");
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    require(compact && rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *compact),
            "compact the heightfield");
    solid.reset();
    require(rcErodeWalkableArea(&context, c.walkableRadius, *compact), "narrow the ground by the agents' radius");
    require(rcBuildLayerRegions(&context, *compact, c.borderSize, c.minRegionArea), "find the regions");

    ContourSet contours(rcAllocContourSet());
    require(contours && rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours),
            "trace the contours");
    if (contours->nconts == 0) return nullptr;
    PolyMesh polygons(rcAllocPolyMesh());
    require(polygons && rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *polygons), "make the polygons");
    if (polygons->npolys == 0) return nullptr;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    require(detail && rcBuildPolyMeshDetail(&context, *polygons, *compact, c.detailSampleDist, c.detailSampleMaxError,
                                            *detail),
            "give the polygons their heights");

    auto tile = std::make_shared<TileMesh>();
    const rcPolyMesh& p = *polygons;
    tile->verticesPerPolygon = p.nvp;
    tile->polygonCount = p.npolys;
    tile->minY = p.bmin[1];
    tile->maxY = p.bmax[1];
    tile->vertices.assign(p.verts, p.verts + 3 * p.nverts);
    tile->polygons.assign(p.polys, p.polys + 2 * p.nvp * p.npolys);
    tile->areas.assign(p.areas, p.areas + p.npolys);
    tile->flags.assign(static_cast<std::size_t>(p.npolys), 1);  // every polygon is walked the same
    const rcPolyMeshDetail& d = *detail;
    tile->detailMeshes.assign(d.meshes, d.meshes + 4 * d.nmeshes);
    tile->detailVertices.assign(d.verts, d.verts + 3 * d.nverts);
    tile->detailTriangles.assign(d.tris, d.tris + 4 * d.ntris);
    return tile;
}

// The tiles this process has built, by their recipes.
struct BuiltTiles {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const TileMesh>> tiles;
};

BuiltTiles& builtTiles() {
    static BuiltTiles built;
    return built;
}

}  // namespace

int tileBorderCells(float agentRadius) { return static_cast<int>(std::ceil(agentRadius / kCellSize)) + 3; }

void forgetBuiltTiles() {
    BuiltTiles& built = builtTiles();
    const std::lock_guard lock(built.mutex);
    built.tiles.clear();
}

std::shared_ptr<const TileMesh> buildTile(const TileRecipe& recipe) {
    BuiltTiles& built = builtTiles();
    std::string key = keyOf(recipe);
    {
        const std::lock_guard lock(built.mutex);
        if (const auto it = built.tiles.find(key); it != built.tiles.end()) return it->second;
    }
    std::shared_ptr<const TileMesh> tile = voxelise(recipe);
    const std::lock_guard lock(built.mutex);
    if (built.tiles.size() >= kCachedTiles) built.tiles.clear();
    built.tiles.emplace(std::move(key), tile);
    return tile;
}

}  // namespace frost::navigation
