/*
 * Turns the fields of each collider type and its object's transform into a shape in world space,
 * which the physics step and the raycasts read. The base class keeps the last shape and rebuilds
 * it through the type's own makeWorldShape when the transform version or the shape fields differ;
 * it keeps the rigid body it found in the same way, by the physics' structure version. Enabling
 * and disabling put colliders and bodies into the world's physics and take them out. The type
 * descriptions at the end name the fields by which each component is known.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace frost {
namespace {

// Compares sizes without their signs, as a mirrored object has a negative scale.
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Scales, then turns, then moves: a local (1, 0, 0) on an unturned object at (5, 0, 0) with scale
// 2 lands at (7, 0, 0).
Vec3 toWorld(const GameObject& o, Vec3 local) { return o.position() + o.rotation() * scale(o.lossyScale(), local); }

}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return bodyAt(Physics::of(world()).structureVersion()); }

Rigidbody* Collider::bodyAt(std::uint64_t structureVersion) const {
    // Finding no body is remembered as well, so a collider without one does not search its parents
    // again until the version changes.
    if (bodyVersion_ != structureVersion) {
        body_ = gameObject().getComponentInParent<Rigidbody>();
        bodyVersion_ = structureVersion;
    }
    return body_.get();
}

namespace {

// The fields compared bit for bit, as a copy of them would be: a field set
// to the same number keeps the volume, and one that is not a number changes
// it only when its bits do.
bool sameBits(const std::array<float, 6>& a, const std::array<float, 6>& b) {
    bool same = true;
    for (std::size_t i = 0; i < a.size(); ++i)
        same &= std::bit_cast<std::uint32_t>(a[i]) == std::bit_cast<std::uint32_t>(b[i]);
    return same;
}

}  // namespace

// The reference is to the collider's own shape, which a later call rewrites in place once the
// object has moved; copy it to keep the old volume.
const physics::Shape& Collider::worldShape() const {
    const std::uint32_t version = gameObject().transformVersion();
    // Each field that makeWorldShape reads has to be in this list, or a change to it would leave
    // the old shape in use.
    const ShapeFields fields = shapeFields();
    if (version != shapeVersion_ || !sameBits(fields, shapeFields_)) {
        shape_ = makeWorldShape();
        shapeFields_ = fields;
        shapeVersion_ = version;
    }
    return shape_;
}

void Collider::OnEnable() { Physics::of(world()).add(*this); }
// Taking out a solid collider also wakes the bodies standing within a metre of its bounds; a
// trigger leaves them asleep.
void Collider::OnDisable() { Physics::of(world()).remove(*this); }

Collider::ShapeFields BoxCollider::shapeFields() const { return {center.x, center.y, center.z, size.x, size.y, size.z}; }

physics::Shape BoxCollider::makeWorldShape() const {
    const GameObject& o = gameObject();
    const Vec3 s = o.lossyScale();
    // The centre follows the sign of the scale but the half extents do not: a size of 2 at scale
    // -3 gives a half extent of 3.
    return physics::Shape::box(toWorld(o, center), o.rotation(),
                               {std::abs(s.x * size.x) * 0.5f, std::abs(s.y * size.y) * 0.5f, std::abs(s.z * size.z) * 0.5f});
}

// The places left over in the array are zero, so they compare equal from one call to the next.
Collider::ShapeFields SphereCollider::shapeFields() const { return {center.x, center.y, center.z, radius}; }

physics::Shape SphereCollider::makeWorldShape() const {
    const GameObject& o = gameObject();
    const Vec3 s = o.lossyScale();
    const Vec3 c = toWorld(o, center);
    // A sphere is a capsule whose two ends coincide. It stays round under an uneven scale by
    // taking the largest one: radius 0.5 at scale (1, -3, 2) becomes 1.5.
    return physics::Shape::capsule(c, c, radius * std::max(largest(s.x, s.y), std::abs(s.z)));
}

Collider::ShapeFields CapsuleCollider::shapeFields() const {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
}

physics::Shape CapsuleCollider::makeWorldShape() const {
    const GameObject& o = gameObject();
    const Vec3 s = o.lossyScale();
    // A direction set from code may lie outside 0 to 2; 7 is read as 2, the z axis.
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 unit = axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    const float axisScale = std::abs(axis == 0 ? s.x : axis == 1 ? s.y : s.z);
    // The radius grows with the larger of the two scales across the long axis, and the height with
    // the scale along it.
    const float r = radius * (axis == 0 ? largest(s.y, s.z) : axis == 1 ? largest(s.x, s.z) : largest(s.x, s.y));
    // The height counts the round ends, so this is the distance from the centre to the middle of
    // each end: height 2 and radius 0.5 at scale 1 give 0.5. When the radius takes up the whole
    // height it is held at 0 and the capsule becomes a sphere.
    const float half = std::max(0.0f, height * axisScale * 0.5f - r);
    const Vec3 c = toWorld(o, center);
    // The scale is already in half, so the axis is only turned here.
    const Vec3 along = o.rotation() * unit * half;
    return physics::Shape::capsule(c - along, c + along, r);
}

Collider::ShapeFields BoxCollider2D::shapeFields() const { return {offset.x, offset.y, size.x, size.y}; }

// The object's rotation is not read, so the rectangle stays square to the x and y axes, and z
// plays no part.
physics::Shape BoxCollider2D::makeWorldShape() const {
    const GameObject& o = gameObject();
    const Vec3 p = o.position(), s = o.lossyScale();
    return physics::Shape::rect2D({p.x + offset.x * s.x, p.y + offset.y * s.y},
                                  {std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f});
}

Collider::ShapeFields CircleCollider2D::shapeFields() const { return {offset.x, offset.y, radius}; }

physics::Shape CircleCollider2D::makeWorldShape() const {
    const GameObject& o = gameObject();
    const Vec3 p = o.position(), s = o.lossyScale();
    // An offset of 1 at scale -2 puts the centre 2 to the left of the object, while the radius
    // takes the larger scale without its sign.
    return physics::Shape::circle2D({p.x + offset.x * s.x, p.y + offset.y * s.y}, radius * largest(s.x, s.y));
}

// Joining or leaving raises the structure version, which makes every collider look up its body
// afresh the next time it is asked.
void Rigidbody::OnEnable() { Physics::of(world()).add(*this); }
void Rigidbody::OnDisable() { Physics::of(world()).remove(*this); }

// The description is built on the first call and the same one is returned from then on, as for the
// other types below.
const TypeInfo& BoxCollider::typeInfo() {
    static const TypeInfo type = TypeBuilder<BoxCollider>("BoxCollider")
                                     .field("isTrigger", &BoxCollider::isTrigger)
                                     .field("center", &BoxCollider::center)
                                     .field("size", &BoxCollider::size, Range{0, 10000})
                                     .build();
    return type;
}

const TypeInfo& SphereCollider::typeInfo() {
    static const TypeInfo type = TypeBuilder<SphereCollider>("SphereCollider")
                                     .field("isTrigger", &SphereCollider::isTrigger)
                                     .field("center", &SphereCollider::center)
                                     .field("radius", &SphereCollider::radius, Range{0, 1000})
                                     .build();
    return type;
}

const TypeInfo& CapsuleCollider::typeInfo() {
    static const TypeInfo type = TypeBuilder<CapsuleCollider>("CapsuleCollider")
                                     .field("isTrigger", &CapsuleCollider::isTrigger)
                                     .field("center", &CapsuleCollider::center)
                                     .field("radius", &CapsuleCollider::radius, Range{0, 1000})
                                     .field("height", &CapsuleCollider::height, Range{0, 1000})
                                     .field("direction", &CapsuleCollider::direction, Range{0, 2})
                                     .build();
    return type;
}

const TypeInfo& BoxCollider2D::typeInfo() {
    static const TypeInfo type = TypeBuilder<BoxCollider2D>("BoxCollider2D")
                                     .field("isTrigger", &BoxCollider2D::isTrigger)
                                     .field("offset", &BoxCollider2D::offset)
                                     .field("size", &BoxCollider2D::size, Range{0, 10000})
                                     .build();
    return type;
}

const TypeInfo& CircleCollider2D::typeInfo() {
    static const TypeInfo type = TypeBuilder<CircleCollider2D>("CircleCollider2D")
                                     .field("isTrigger", &CircleCollider2D::isTrigger)
                                     .field("offset", &CircleCollider2D::offset)
                                     .field("radius", &CircleCollider2D::radius, Range{0, 1000})
                                     .build();
    return type;
}

// The lower bound on mass stays above zero because the step divides force by it. What the step
// keeps for itself, such as the gathered force and whether the body sleeps, is not among the
// fields.
const TypeInfo& Rigidbody::typeInfo() {
    static const TypeInfo type = TypeBuilder<Rigidbody>("Rigidbody")
                                     .field("mass", &Rigidbody::mass, Range{0.001, 1e6})
                                     .field("useGravity", &Rigidbody::useGravity)
                                     .field("isKinematic", &Rigidbody::isKinematic)
                                     .field("velocity", &Rigidbody::velocity)
                                     .build();
    return type;
}

}  // namespace frost
