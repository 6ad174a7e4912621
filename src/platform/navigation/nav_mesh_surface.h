#pragma once
// Where a scene's navigation mesh is built: a box (in the world's axes,
// about the object's position) and the size of the characters who walk it.
// The mesh is made from the solid colliders inside the box that no rigid
// body moves, the ground among them; see navigation.h.

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

class NavMeshSurface : public Component {
public:
    static const TypeInfo& typeInfo();

    Vec3 center;  // from the object's position
    Vec3 size{100, 20, 100};
    float agentRadius = 0.4f;  // how near a wall a character's middle may come
    float agentHeight = 1.8f;  // the headroom a character needs
    float agentClimb = 0.5f;   // the highest step a character takes
    float agentMaxSlope = 45;  // degrees: steeper ground is not walked

    // The scene's navigation builds a mesh for each enabled surface.
    void OnEnable() override;
    void OnDisable() override;

    // The most tiles a surface may have (kTileMetres square each, see
    // nav_mesh_settings.h): enough for 2 km by 2 km.
    static constexpr int kMaxTiles = 4096;
};

}  // namespace frost
