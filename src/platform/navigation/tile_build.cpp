/*
 * Hands out navigation tiles, building one only when its recipe has not been met yet. The recipe's
 * raw bytes are the key into one process-wide map, and a miss goes to the voxeliser in the
 * navigation module. The mutex guards the map, not the building.
 */
#include "platform/navigation/tile_build.h"

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/base/program_modules.h"
#include "platform/navigation/nav_mesh_settings.h"

namespace frost::navigation {
namespace {

template <class T>
void append(std::string& key, const T* data, std::size_t count) {
    key.append(reinterpret_cast<const char*>(data), count * sizeof(T));
}

// Anything that shapes a tile must go into the key, or two different tiles would share one entry.
std::string keyOf(const TileRecipe& r) {
    std::string key;
    const float head[] = {r.cellSize, r.cellHeight, r.agentRadius, r.agentHeight, r.agentClimb, r.minY, r.maxY};
    const int grid[] = {r.tileCells, r.borderCells};
    append(key, head, std::size(head));
    append(key, grid, std::size(grid));
    append(key, r.triangles.vertices.data(), r.triangles.vertices.size());
    append(key, r.triangles.areas.data(), r.triangles.areas.size());
    return key;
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

// A radius of 2.5 cells rounds up to 3 and gives 6.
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
    static VoxeliseTile* const voxelise = moduleFunction<VoxeliseTile>(kNavigationModule, kVoxeliseEntry);
    std::string whyNot;
    // Built unlocked, so two threads may build one recipe at once: the map keeps the first, and
    // the later thread returns its own.
    std::shared_ptr<const TileMesh> tile(voxelise(recipe, whyNot));
    if (!tile && !whyNot.empty()) throw std::runtime_error(whyNot);
    const std::lock_guard lock(built.mutex);
    // Tiles still held elsewhere outlive this through their shared pointers.
    if (built.tiles.size() >= kCachedTiles) built.tiles.clear();
    // A null tile is kept too, so ground with nothing walkable is not voxelised again.
    built.tiles.emplace(std::move(key), tile);
    return tile;
}

}  // namespace frost::navigation
