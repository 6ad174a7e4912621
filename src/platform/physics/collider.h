#pragma once
// Colliders: the solid or trigger volume of a scene object. A collider
// takes part in the physics step while it is enabled on an active object.

#include <array>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/physics/shapes.h"

namespace frost {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The volume in world space, from the object's transform; kept from one
    // query to the next until the object or a parent moves or a field of the
    // volume changes, as most colliders of a scene never move.
    const physics::Shape& worldShape() const;
    // The rigid body that moves this collider: on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    // 2D colliders work in the x-y plane and meet only each other.
    virtual bool is2D() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The fields the volume is made from, each type's own (six numbers at most).
    using ShapeFields = std::array<float, 6>;
    virtual ShapeFields shapeFields() const = 0;
    virtual physics::Shape makeWorldShape() const = 0;

private:
    friend class Physics;
    // attachedRigidbody() at the physics' structure version, which the step
    // reads once for all its colliders.
    Rigidbody* bodyAt(std::uint64_t structureVersion) const;
    std::uint32_t physicsId_ = 0;
    std::int32_t physicsSlot_ = -1;
    mutable Ref<Rigidbody> body_;
    mutable std::uint64_t bodyVersion_ = 0;
    mutable physics::Shape shape_;
    mutable ShapeFields shapeFields_{};
    mutable std::uint32_t shapeVersion_ = 0;  // the object's transform version it was made at; 0 never
};

class BoxCollider : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec3 center;
    Vec3 size{1, 1, 1};

protected:
    ShapeFields shapeFields() const override;
    physics::Shape makeWorldShape() const override;
};

class SphereCollider : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec3 center;
    float radius = 0.5f;

protected:
    ShapeFields shapeFields() const override;
    physics::Shape makeWorldShape() const override;
};

class CapsuleCollider : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // the long axis: 0 x, 1 y, 2 z

protected:
    ShapeFields shapeFields() const override;
    physics::Shape makeWorldShape() const override;
};

// 2D colliders work in the x-y plane, with each other only.
class BoxCollider2D : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec2 offset;
    Vec2 size{1, 1};
    bool is2D() const override { return true; }

protected:
    ShapeFields shapeFields() const override;
    physics::Shape makeWorldShape() const override;
};

class CircleCollider2D : public Collider {
public:
    static const TypeInfo& typeInfo();
    Vec2 offset;
    float radius = 0.5f;
    bool is2D() const override { return true; }

protected:
    ShapeFields shapeFields() const override;
    physics::Shape makeWorldShape() const override;
};

// What a solid contact tells both sides.
struct Collision {
    Collider* collider;         // the other collider
    GameObject* gameObject;     // its object
    Vec3 relativeVelocity;
};

}  // namespace frost
