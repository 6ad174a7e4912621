/*
 * Answers questions about walkable ground from a set of meshes brought up to date on demand.
 * Adding or removing a surface just edits the list and sets a flag; the work waits for the next
 * question. Questions reach update either directly or through meshUnder. It compares change
 * counters, collects the static boxes again if one has moved, and calls rebuild if the surfaces or
 * the boxes differ. rebuild replaces the set of meshes and moves version_ on when one was built,
 * mended or dropped.
 */
#include "platform/navigation/navigation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"

namespace frost {

using navigation::NavMesh;
using navigation::NavMeshSettings;

void Navigation::add(NavMeshSurface& surface) {
    // A surface added twice is held once, so one remove is enough to leave no pointer behind.
    if (std::ranges::find(surfaces_, &surface) != surfaces_.end()) return;
    surfaces_.push_back(&surface);
    surfacesChanged_ = true;
}

void Navigation::remove(NavMeshSurface& surface) {
    if (std::erase(surfaces_, &surface) > 0) surfacesChanged_ = true;
}

void Navigation::update() {
    Physics& physics = Physics::of(*world_);
    // The cheap way out for a question when nothing has changed: three counters and a flag are
    // compared, and no collider is looked at.
    if (!surfacesChanged_ && world_->instanceChanges() == instances_ && physics.collidersVersion() == colliders_ &&
        physics.structureVersion() == structure_)
        return;
    instances_ = world_->instanceChanges();
    colliders_ = physics.collidersVersion();
    structure_ = physics.structureVersion();
    // The last collection becomes the one to compare with, and the older one is refilled, so both
    // vectors keep their room.
    std::swap(geometry_, earlier_);
    geometry_.collect(*world_);
    geometry_.differencesFrom(earlier_, changed_);
    // A counter can move while the collected boxes come out the same; the meshes then stay as they
    // are.
    if (surfacesChanged_ || !changed_.empty()) rebuild();
}

// The meshes the surfaces ask for: those whose settings are still asked for
// are kept and mended where the colliders changed, the others built anew.
void Navigation::rebuild() {
    surfacesChanged_ = false;
    std::vector<std::unique_ptr<NavMesh>> meshes;
    std::vector<std::string> faults;
    bool built = false;
    for (const NavMeshSurface* surface : surfaces_) {
        const NavMeshSettings settings = NavMeshSettings::of(*surface);
        // Surfaces with equal settings share one mesh, so there can be fewer meshes than surfaces.
        if (std::ranges::any_of(meshes, [&](const auto& m) { return m->settings() == settings; })) continue;
        const long tiles = static_cast<long>(settings.tilesAcross()) * settings.tilesAlong();
        if (tiles > NavMeshSurface::kMaxTiles) {
            // Entries stay in refused_, so the same settings are reported once even though each
            // rebuild refuses them again.
            if (std::ranges::find(refused_, settings) == refused_.end()) {
                refused_.push_back(settings);
                world_->log().error("NavMeshSurface on " + surface->gameObject().path() + ": its box needs " +
                                    std::to_string(tiles) + " navigation tiles, more than the " +
                                    std::to_string(NavMeshSurface::kMaxTiles) + " a mesh may have; none is built");
            }
            continue;
        }
        // Meshes already taken over leave null pointers in meshes_, hence the test of m before its
        // settings are read.
        const auto kept = std::ranges::find_if(meshes_, [&](const auto& m) { return m && m->settings() == settings; });
        std::vector<std::string> meshFaults;
        if (kept != meshes_.end()) {
            meshes.push_back(std::move(*kept));
            // When only the list of surfaces changed, changed_ is empty and a kept mesh already
            // fits the geometry.
            if (!changed_.empty()) {
                meshFaults = meshes.back()->rebuild(geometry_, changed_);
                built = true;
            }
        } else {
            try {
                meshes.push_back(std::make_unique<NavMesh>(settings));
            } catch (const std::runtime_error& e) {
                // A mesh that cannot be made costs only this surface its ground; the loop goes on,
                // and the next rebuild tries again.
                faults.push_back("NavMeshSurface on " + surface->gameObject().path() + ": no mesh is built: " +
                                 e.what());
                continue;
            }
            meshFaults = meshes.back()->build(geometry_);
            built = true;
        }
        for (std::string& fault : meshFaults)
            faults.push_back("NavMeshSurface on " + surface->gameObject().path() + ": " + std::move(fault));
    }
    // Catches a mesh dropped with none built. If one goes and another comes the count is equal,
    // but the new one has already set built.
    if (meshes.size() != meshes_.size()) built = true;
    meshes_ = std::move(meshes);
    if (built) ++version_;
    for (const std::string& fault : faults) world_->log().error(fault);
}

// The pointer belongs to meshes_ and holds only until an update that drops the mesh, so it is used
// at once and not stored.
NavMesh* Navigation::meshUnder(Vec3 point) {
    update();
    // A single mesh is returned without a search, so a result here does not mean that the point is
    // on it; the mesh's own path or walk has to find that out.
    if (meshes_.size() == 1) return meshes_.front().get();
    NavMesh* best = nullptr;
    float bestDistance = 0;
    for (const auto& mesh : meshes_)
        if (const auto at = mesh->nearest(point, navigation::kStandingReach)) {
            const float d = distance(point, *at);
            if (best == nullptr || d < bestDistance) best = mesh.get(), bestDistance = d;
        }
    return best;
}

std::optional<Vec3> Navigation::nearestPoint(Vec3 point, float maxDistance) {
    update();
    std::optional<Vec3> best;
    float bestDistance = maxDistance;
    for (const auto& mesh : meshes_)
        if (const auto at = mesh->nearest(point, {maxDistance, maxDistance, maxDistance})) {
            // The search reaches maxDistance along each axis, so a box corner lies farther off:
            // with 10 m, up to about 17.3 m. Measuring the distance drops such points, while one
            // at exactly maxDistance still counts.
            const float d = distance(point, *at);
            if (d <= bestDistance) best = at, bestDistance = d;
        }
    return best;
}

void Navigation::path(Vec3 from, Vec3 to, navigation::NavPath& out) {
    if (NavMesh* mesh = meshUnder(from)) return mesh->path(from, to, out);
    // Callers pass the same path again and again, so the old corners must go or they would be
    // followed as a new way.
    out.corners.clear();
    out.complete = false;
}

navigation::NavPath Navigation::path(Vec3 from, Vec3 to) {
    navigation::NavPath out;
    path(from, to, out);
    return out;
}

std::optional<Vec3> Navigation::walk(Vec3 from, Vec3 to) {
    NavMesh* mesh = meshUnder(from);
    return mesh ? mesh->walk(from, to) : std::nullopt;
}

std::uint64_t Navigation::version() {
    // Updating first makes the number cover changes made since the last question.
    update();
    return version_;
}

const std::vector<std::unique_ptr<NavMesh>>& Navigation::meshes() {
    update();
    return meshes_;
}

std::optional<Vec3> nearestWalkablePoint(World& world, Vec3 point, float maxDistance) {
    return Navigation::of(world).nearestPoint(point, maxDistance);
}

}  // namespace frost
