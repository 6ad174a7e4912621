/*
 * Covers a surface's box with square tiles and turns points at a character's feet into queries on
 * the Detour mesh. The constructor fixes the tile counts and the build recipe; build and rebuild
 * then pass tiles one at a time to buildTile, which gathers triangles, has them made into polygons
 * and puts the result in place. The queries raise their points by a cell's height on the way in
 * and lower the answers on the way out.
 */
#include "platform/navigation/nav_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/base/program_modules.h"
#include "platform/navigation/tile_build.h"

namespace frost::navigation {
namespace {

// Detour's polygon references have 32 bits: at least 10 count a tile's
// rebuilds, the rest name the tile and the polygon in it.
constexpr int kReferenceBits = 22;

// Detour's surface lies a cell's height above the feet.
Vec3 feet(const float* onMesh) { return {onMesh[0], onMesh[1] - kCellHeight, onMesh[2]}; }
// The inverse of feet; a point that goes through one must come back through the other, or heights
// drift by a cell.
void onMesh(Vec3 feet, float* out) {
    out[0] = feet.x;
    out[1] = feet.y + kCellHeight;
    out[2] = feet.z;
}

std::string tileName(int x, int z) { return "the navigation tile " + std::to_string(x) + ", " + std::to_string(z); }

// Shares the 22 bits between tile and polygon numbers. For 100 tiles, bit_ceil gives 128, which
// takes 7 bits, leaving 15 for polygons: 32768 a tile. More tiles therefore mean fewer polygons in
// each.
int maxPolygonsFor(int tiles) {
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(tiles))) - 1;
    return 1 << (kReferenceBits - tileBits);
}

DetourMeshSettings detourSettingsOf(const NavMeshSettings& s) {
    DetourMeshSettings d;
    d.origin[0] = s.min.x;
    d.origin[1] = s.min.y;
    d.origin[2] = s.min.z;
    d.tileMetres = kTileMetres;
    d.cellSize = kCellSize;
    d.cellHeight = kCellHeight;
    d.maxTiles = s.tilesAcross() * s.tilesAlong();
    d.maxPolygons = maxPolygonsFor(d.maxTiles);
    d.agentRadius = s.agentRadius;
    d.agentHeight = s.agentHeight;
    d.agentClimb = s.agentClimb;
    return d;
}

}  // namespace

NavMesh::NavMesh(const NavMeshSettings& settings)
    : settings_(settings),
      tilesAcross_(settings.tilesAcross()),
      tilesAlong_(settings.tilesAlong()),
      maxPolygons_(maxPolygonsFor(tilesAcross_ * tilesAlong_)),
      detour_(moduleMade<MakeDetourMesh>(kNavigationModule, kDetourMeshEntry, detourSettingsOf(settings))) {
    // These fields stay the same for every tile; buildTile refills only the triangles.
    recipe_.cellSize = kCellSize;
    recipe_.cellHeight = kCellHeight;
    recipe_.tileCells = kTileCells;
    recipe_.borderCells = tileBorderCells(settings.agentRadius);
    recipe_.agentRadius = settings.agentRadius;
    recipe_.agentHeight = settings.agentHeight;
    recipe_.agentClimb = settings.agentClimb;
    recipe_.minY = settings.min.y;
    recipe_.maxY = settings.max.y;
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
    // One mark for each tile, so that a tile touched by several boxes is built once.
    std::vector<bool> dirty(static_cast<std::size_t>(tilesAcross_ * tilesAlong_));
    const auto tileOf = [](float at, float origin, int tiles) {
        return std::clamp(static_cast<int>(std::floor((at - origin) / kTileMetres)), 0, tiles - 1);
    };
    for (const physics::Aabb& box : changed) {
        // Boxes wholly outside must be dropped before tileOf, whose clamping would otherwise make
        // them dirty a tile at the mesh's edge.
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

// Builds one tile and puts it in place of the old one. Returns a fault as text instead of throwing
// for a failed build, so the loops above go on to the other tiles.
std::optional<std::string> NavMesh::buildTile(const StaticGeometry& geometry, int x, int z) {
    const Vec3 origin{settings_.min.x + static_cast<float>(x) * kTileMetres, 0,
                      settings_.min.z + static_cast<float>(z) * kTileMetres};
    const float border = static_cast<float>(recipe_.borderCells) * kCellSize;
    // The clip takes in the border, so that two neighbours see the same ground along their shared
    // edge, but stops at the mesh's own box.
    const physics::Aabb clip{
        {std::max(origin.x - border, settings_.min.x), settings_.min.y, std::max(origin.z - border, settings_.min.z)},
        {std::min(origin.x + kTileMetres + border, settings_.max.x), settings_.max.y,
         std::min(origin.z + kTileMetres + border, settings_.max.z)}};
    recipe_.triangles.vertices.clear();
    recipe_.triangles.areas.clear();
    geometry.trianglesIn(clip, origin, settings_.agentMaxSlope, recipe_.triangles);

    std::shared_ptr<const TileMesh> tile;
    std::optional<std::string> fault;
    // No triangles is not a fault: the tile stays null and its place is emptied.
    if (recipe_.triangles.count() > 0) {
        try {
            tile = navigation::buildTile(recipe_);
        } catch (const std::runtime_error& e) {
            fault = tileName(x, z) + ": " + e.what();
        }
    }
    // More polygons than this could not be numbered in the bits maxPolygonsFor left for them, so
    // the whole tile is given up.
    if (tile && tile->polygonCount > maxPolygons_) {
        fault = tileName(x, z) + " has " + std::to_string(tile->polygonCount) +
                " polygons; a mesh of this many tiles holds " + std::to_string(maxPolygons_) + " a tile";
        tile = nullptr;
    }
    std::string whyNot;
    // Reached after a fault as well, with a null tile, which removes the old one: a tile that
    // cannot be rebuilt leaves a hole, not outdated ground.
    if (!detour_->placeTile(x, z, tile.get(), origin.x, origin.z, whyNot)) fault = tileName(x, z) + ": " + whyNot;
    return fault;
}

std::optional<Vec3> NavMesh::nearest(Vec3 point, Vec3 reach) const {
    float from[3], at[3];
    onMesh(point, from);
    const float extents[3] = {reach.x, reach.y, reach.z};
    if (!detour_->nearest(from, extents, at)) return std::nullopt;
    return feet(at);
}

// Corners arrive as a flat run of x, y, z, so corner i starts at 3 * i. When there is no way the
// count is 0, which leaves `out` empty and not complete.
void NavMesh::path(Vec3 from, Vec3 to, NavPath& out) const {
    out.corners.clear();
    out.corners.reserve(kMaxPathCorners);
    float start[3], goal[3], corners[3 * kMaxPathCorners];
    onMesh(from, start);
    onMesh(to, goal);
    const float extents[3] = {kStandingReach.x, kStandingReach.y, kStandingReach.z};
    const int count = detour_->path(start, goal, extents, corners, kMaxPathCorners, out.complete);
    for (int i = 0; i < count; ++i) out.corners.push_back(feet(corners + 3 * i));
}

// Only `from` is looked for within the standing reach; `to` merely gives the direction and
// distance, and may lie off the mesh.
std::optional<Vec3> NavMesh::walk(Vec3 from, Vec3 to) const {
    float start[3], toward[3], at[3];
    onMesh(from, start);
    onMesh(to, toward);
    const float extents[3] = {kStandingReach.x, kStandingReach.y, kStandingReach.z};
    if (!detour_->walk(start, toward, extents, at)) return std::nullopt;
    return feet(at);
}

int NavMesh::tileCount() const { return detour_->tileCount(); }
int NavMesh::polygonCount() const { return detour_->polygonCount(); }

}  // namespace frost::navigation
