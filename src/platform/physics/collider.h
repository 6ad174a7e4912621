#pragma once
// Colliders: the solid or trigger volume of a scene object. A collider
// takes part in the physics step while it is enabled on an active object.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/shapes.h"

namespace frost {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The volume in world space, from the object's transform.
    virtual physics::Shape worldShape() const = 0;
    // The rigid body that moves this collider: on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    // 2D colliders work in the x-y plane and meet only each other.
    virtual bool is2D() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    std::uint32_t physicsId_ = 0;
    std::int32_t physicsSlot_ = -1;
    mutable Ref<Rigidbody> body_;
    mutable std::uint64_t bodyVersion_ = 0;
};

class BoxCollider : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec3 center;
    Vec3 size{1, 1, 1};
    physics::Shape worldShape() const override;
};

class SphereCollider : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec3 center;
    float radius = 0.5f;
    physics::Shape worldShape() const override;
};

class CapsuleCollider : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // the long axis: 0 x, 1 y, 2 z
    physics::Shape worldShape() const override;
};

// 2D colliders work in the x-y plane, with each other only.
class BoxCollider2D : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec2 offset;
    Vec2 size{1, 1};
    physics::Shape worldShape() const override;
    bool is2D() const override { return true; }
};

class CircleCollider2D : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec2 offset;
    float radius = 0.5f;
    physics::Shape worldShape() const override;
    bool is2D() const override { return true; }
};

// What a solid contact tells both sides.
struct Collision {
    Collider* collider;         // the other collider
    GameObject* gameObject;     // its object
    Vec3 relativeVelocity;
};

}  // namespace frost
