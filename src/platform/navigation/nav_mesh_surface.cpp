/*
 * Describes the surface's fields and their ranges, refuses a box that needs too many tiles, and
 * enters the surface in its world's navigation for as long as it is enabled.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include <string>

#include "platform/data/type_builder.h"
#include "platform/navigation/nav_mesh_settings.h"
#include "platform/navigation/navigation.h"

namespace frost {
const TypeInfo& NavMeshSurface::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<NavMeshSurface>("NavMeshSurface")
            .field("center", &NavMeshSurface::center, Range{-100000, 100000})
            .field("size", &NavMeshSurface::size, Range{0, 100000})
            .field("agentRadius", &NavMeshSurface::agentRadius, Range{0, 5})
            .field("agentHeight", &NavMeshSurface::agentHeight, Range{0.75, 10})
            .field("agentClimb", &NavMeshSurface::agentClimb, Range{0, 5})
            .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope, Range{0, 89})
            .check([](const NavMeshSurface& s, ReadContext& c) {
                // The ranges alone would let through 100000 m a side, 3125 tiles each way. The
                // count comes from the same settings that Navigation::rebuild uses, so both hold a
                // surface to one limit: 2000 m a side is 63 by 63, or 3969 tiles, and passes.
                const navigation::NavMeshSettings settings = navigation::NavMeshSettings::of(s);
                const long tiles = static_cast<long>(settings.tilesAcross()) * settings.tilesAlong();
                if (tiles > kMaxTiles)
                    c.failWith("a navigation surface of " + std::to_string(static_cast<long>(s.size.x)) + " by " +
                               std::to_string(static_cast<long>(s.size.z)) + " m needs " + std::to_string(tiles) +
                               " tiles of " + std::to_string(static_cast<int>(navigation::kTileMetres)) +
                               " m; it may have at most " + std::to_string(kMaxTiles));
            })
            .build();
    return type;
}

// The navigation keeps a bare pointer to the surface, so OnDisable has to run before the surface
// is destroyed.
void NavMeshSurface::OnEnable() { Navigation::of(world()).add(*this); }
void NavMeshSurface::OnDisable() { Navigation::of(world()).remove(*this); }

}  // namespace frost
