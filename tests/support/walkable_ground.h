#pragma once
// Ground for tests of whatever walks: a slab whose top lies at `height`
// over x and z from `min` to `max`, with the navigation surface over it,
// and walls (solid boxes no body moves) to stand in the way.

#include "platform/script.h"

namespace testing_support {

inline frost::GameObject& addWalkableGround(frost::World& world, frost::Vec2 min, frost::Vec2 max, float height = 0) {
    frost::GameObject& ground = world.createObject("Ground");
    const frost::Vec2 size{max.x - min.x, max.y - min.y};
    ground.setPosition({(min.x + max.x) / 2, height - 0.5f, (min.y + max.y) / 2});
    ground.addComponent<frost::BoxCollider>()->size = {size.x, 1, size.y};
    auto* surface = ground.addComponent<frost::NavMeshSurface>();
    surface->center = {0, 0.5f, 0};
    surface->size = {size.x, 40, size.y};
    return ground;
}

inline frost::GameObject& addWall(frost::World& world, frost::Vec3 min, frost::Vec3 max, const char* name = "Wall") {
    frost::GameObject& wall = world.createObject(name);
    wall.setPosition((min + max) * 0.5f);
    wall.addComponent<frost::BoxCollider>()->size = max - min;
    return wall;
}

}  // namespace testing_support
