#include "platform/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "platform/navigation/tile_build.h"

namespace frost::navigation {
namespace {

// Detour's polygon references have 32 bits: at least 10 count a tile's
// rebuilds, the rest name the tile and the polygon in it.
constexpr int kReferenceBits = 22;
constexpr int kSearchNodes = 2048;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxVisited = 16;

Vec3 feet(const float* onMesh) { return {onMesh[0], onMesh[1] - kCellHeight, onMesh[2]}; }

std::string tileName(int x, int z) { return "the navigation tile " + std::to_string(x) + ", " + std::to_string(z); }

}  // namespace

NavMesh::NavMesh(const NavMeshSettings& settings)
    : settings_(settings),
      tilesAcross_(settings.tilesAcross()),
      tilesAlong_(settings.tilesAlong()),
      maxPolygons_(0),
      mesh_(dtAllocNavMesh(), dtFreeNavMesh),
      query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      filter_(std::make_unique<dtQueryFilter>()),
      recipe_{settings.agentRadius, settings.agentHeight, settings.agentClimb, settings.min.y, settings.max.y, {}} {
    const int tiles = tilesAcross_ * tilesAlong_;
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(tiles))) - 1;
    maxPolygons_ = 1 << (kReferenceBits - tileBits);
    dtNavMeshParams params{};
    params.orig[0] = settings.min.x;
    params.orig[1] = settings.min.y;
    params.orig[2] = settings.min.z;
    params.tileWidth = params.tileHeight = kTileMetres;
    params.maxTiles = tiles;
    params.maxPolys = maxPolygons_;
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_.get(), kSearchNodes)))
        throw std::runtime_error("Detour could not make a navigation mesh of " + std::to_string(tiles) + " tiles");
}

NavMesh::~NavMesh() = default;

std::vector<std::string> NavMesh::build(const StaticGeometry& geometry) {
    std::vector<std::string> faults;
    for (int z = 0; z < tilesAlong_; ++z)
        for (int x = 0; x < tilesAcross_; ++x)
            if (auto fault = buildTile(geometry, x, z)) faults.push_back(std::move(*fault));
    return faults;
}

std::vector<std::string> NavMesh::rebuild(const StaticGeometry& geometry, const std::vector<physics::Aabb>& changed) {
    // What lies within a tile's border changes the tile.
    const float border = static_cast<float>(tileBorderCells(settings_.agentRadius)) * kCellSize;
    std::vector<bool> dirty(static_cast<std::size_t>(tilesAcross_ * tilesAlong_));
    const auto tileOf = [](float at, float origin, int tiles) {
        return std::clamp(static_cast<int>(std::floor((at - origin) / kTileMetres)), 0, tiles - 1);
    };
    for (const physics::Aabb& box : changed) {
        if (box.max.y < settings_.min.y || box.min.y > settings_.max.y) continue;
        if (box.max.x + border < settings_.min.x || box.min.x - border > settings_.max.x) continue;
        if (box.max.z + border < settings_.min.z || box.min.z - border > settings_.max.z) continue;
        const int x0 = tileOf(box.min.x - border, settings_.min.x, tilesAcross_);
        const int x1 = tileOf(box.max.x + border, settings_.min.x, tilesAcross_);
        const int z0 = tileOf(box.min.z - border, settings_.min.z, tilesAlong_);
        const int z1 = tileOf(box.max.z + border, settings_.min.z, tilesAlong_);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) dirty[static_cast<std::size_t>(z * tilesAcross_ + x)] = true;
    }
    std::vector<std::string> faults;
    for (int z = 0; z < tilesAlong_; ++z)
        for (int x = 0; x < tilesAcross_; ++x)
            if (dirty[static_cast<std::size_t>(z * tilesAcross_ + x)])
                if (auto fault = buildTile(geometry, x, z)) faults.push_back(std::move(*fault));
    return faults;
}

std::optional<std::string> NavMesh::buildTile(const StaticGeometry& geometry, int x, int z) {
    if (const dtTileRef old = mesh_->getTileRefAt(x, z, 0)) mesh_->removeTile(old, nullptr, nullptr);

    const Vec3 origin{settings_.min.x + static_cast<float>(x) * kTileMetres, 0,
                      settings_.min.z + static_cast<float>(z) * kTileMetres};
    const float border = static_cast<float>(tileBorderCells(settings_.agentRadius)) * kCellSize;
    const physics::Aabb clip{
        {std::max(origin.x - border, settings_.min.x), settings_.min.y, std::max(origin.z - border, settings_.min.z)},
        {std::min(origin.x + kTileMetres + border, settings_.max.x), settings_.max.y,
         std::min(origin.z + kTileMetres + border, settings_.max.z)}};
    TileRecipe& recipe = recipe_;
    recipe.triangles.vertices.clear();
    recipe.triangles.areas.clear();
    geometry.trianglesIn(clip, origin, settings_.agentMaxSlope, recipe.triangles);
    if (recipe.triangles.count() == 0) return std::nullopt;

    std::shared_ptr<const TileMesh> tile;
    try {
        tile = navigation::buildTile(recipe);
    } catch (const std::runtime_error& e) {
        return tileName(x, z) + ": " + e.what();
    }
    if (!tile) return std::nullopt;
    if (tile->polygonCount > maxPolygons_)
        return tileName(x, z) + " has " + std::to_string(tile->polygonCount) +
               " polygons; a mesh of this many tiles holds " + std::to_string(maxPolygons_) + " a tile";

    std::vector<float>& detailVertices = detailVertices_;
    detailVertices = tile->detailVertices;
    for (std::size_t i = 0; i < detailVertices.size(); i += 3) {
        detailVertices[i] += origin.x;
        detailVertices[i + 2] += origin.z;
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
    p.detailVerts = detailVertices.data();
    p.detailVertsCount = static_cast<int>(detailVertices.size() / 3);
    p.detailTris = tile->detailTriangles.data();
    p.detailTriCount = static_cast<int>(tile->detailTriangles.size() / 4);
    p.tileX = x;
    p.tileY = z;
    p.bmin[0] = origin.x;
    p.bmin[1] = tile->minY;
    p.bmin[2] = origin.z;
    p.bmax[0] = origin.x + kTileMetres;
    p.bmax[1] = tile->maxY;
    p.bmax[2] = origin.z + kTileMetres;
    p.walkableHeight = settings_.agentHeight;
    p.walkableRadius = settings_.agentRadius;
    p.walkableClimb = settings_.agentClimb;
    p.cs = kCellSize;
    p.ch = kCellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return tileName(x, z) + ": Detour could not make its data";
    if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return tileName(x, z) + ": Detour could not add it to the mesh";
    }
    return std::nullopt;
}

bool NavMesh::locate(Vec3 point, Vec3 reach, dtPolyRef& polygon, float* at) const {
    const float center[3] = {point.x, point.y + kCellHeight, point.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    polygon = 0;
    return dtStatusSucceed(query_->findNearestPoly(center, extents, filter_.get(), &polygon, at)) && polygon != 0;
}

std::optional<Vec3> NavMesh::nearest(Vec3 point, Vec3 reach) const {
    dtPolyRef polygon;
    float at[3];
    if (!locate(point, reach, polygon, at)) return std::nullopt;
    return feet(at);
}

void NavMesh::path(Vec3 from, Vec3 to, NavPath& out) const {
    out.corners.clear();
    out.corners.reserve(kMaxPathCorners);
    out.complete = false;
    dtPolyRef start, goal;
    float startAt[3], goalAt[3];
    if (!locate(from, kStandingReach, start, startAt) || !locate(to, kStandingReach, goal, goalAt)) return;
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(
            query_->findPath(start, goal, startAt, goalAt, filter_.get(), polygons, &count, kMaxPathPolygons)) ||
        count == 0)
        return;
    bool complete = polygons[count - 1] == goal;
    float endAt[3] = {goalAt[0], goalAt[1], goalAt[2]};
    if (!complete) query_->closestPointOnPoly(polygons[count - 1], goalAt, endAt, nullptr);
    float corners[3 * kMaxPathCorners];
    int cornerCount = 0;
    const dtStatus straight = query_->findStraightPath(startAt, endAt, polygons, count, corners, nullptr, nullptr,
                                                       &cornerCount, kMaxPathCorners);
    if (dtStatusFailed(straight)) return;
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) complete = false;
    for (int i = 0; i < cornerCount; ++i) out.corners.push_back(feet(corners + 3 * i));
    out.complete = complete;
}

std::optional<Vec3> NavMesh::walk(Vec3 from, Vec3 to) const {
    dtPolyRef start;
    float startAt[3];
    if (!locate(from, kStandingReach, start, startAt)) return std::nullopt;
    const float target[3] = {to.x, startAt[1], to.z};
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int count = 0;
    if (dtStatusFailed(
            query_->moveAlongSurface(start, startAt, target, filter_.get(), result, visited, &count, kMaxVisited)) ||
        count == 0)
        return std::nullopt;
    float height;
    if (dtStatusSucceed(query_->getPolyHeight(visited[count - 1], result, &height))) result[1] = height;
    return feet(result);
}

int NavMesh::tileCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++count;
    return count;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

}  // namespace frost::navigation
