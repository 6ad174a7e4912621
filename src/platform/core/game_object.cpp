/*
 * Changes a scene object's state and works out its world transform from its parents on demand.
 * Transform setters write local values and mark the subtree dirty; reads first refresh the cached
 * world values, parents before children. Changes of tag, activity and parent are passed on to the
 * World, those of tag and activity only for objects that are not dormant.
 */
#include "platform/core/game_object.h"

#include <cassert>

#include "platform/core/world.h"

namespace frost {
namespace {
// A parent scale of 0 on an axis cannot be undone, so the local coordinate becomes 0 rather than
// infinite or NaN.
float safeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

GameObject::~GameObject() = default;

const InstanceTable& tableOf(const GameObject& object) { return *object.table_; }
const InstanceTable& tableOf(const Component& component) { return *component.owner_->table_; }

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    if (!dormant_) world().tagChanged(*this);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!dormant_) world().refreshActive(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused too;
    // a cycle would leave the walks up the parents without an end.
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            world().log().error("cannot make " + path() + " a child of its own descendant " + parent->path());
            return;
        }
    assert(!parent || parent->dormant_ == dormant_);
    // Read before relinking, as both would afterwards be derived from the new parent.
    const Vec3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    World& w = world();
    w.unlinkFromParent(*this);
    parent_ = parent;
    w.linkToParent(*this);
    moved();
    // Only position and rotation are restored; the world scale follows the new parent.
    if (keepWorldPosition) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    if (!dormant_) w.refreshActive(*this);
}

void GameObject::moved() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (GameObject* child : children_) child->moved();
}

void GameObject::refreshWorldTransform() const {
    if (!worldDirty_) return;
    if (parent_) {
        parent_->refreshWorldTransform();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * scale(parent_->worldScale_, localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
    ++transformVersion_;
}

Vec3 GameObject::position() const {
    refreshWorldTransform();
    return worldPosition_;
}

void GameObject::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    // Undoes the parent's translation, rotation and scale in that order: under an unrotated parent
    // at x 10 with scale 2, world x 14 gives (14 - 10) / 2 = 2.
    const Vec3 local = parent_->rotation().inverse() * (p - parent_->position());
    const Vec3 s = parent_->lossyScale();
    setLocalPosition({safeDivide(local.x, s.x), safeDivide(local.y, s.y), safeDivide(local.z, s.z)});
}

Quaternion GameObject::rotation() const {
    refreshWorldTransform();
    return worldRotation_;
}

void GameObject::setRotation(Quaternion r) { setLocalRotation(parent_ ? parent_->rotation().inverse() * r : r); }

Vec3 GameObject::lossyScale() const {
    refreshWorldTransform();
    return worldScale_;
}

void GameObject::lookAt(Vec3 target) {
    const Vec3 d = target - position();
    if (d.x == 0 && d.z == 0 && d.y == 0) return;
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    // A target above gives a negative pitch: d of (0, 1, 1) gives yaw 0 and pitch -45.
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
    setRotation(Quaternion::euler({pitch, yaw, 0}));
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (&c->type() == &type) return c.get();
    return nullptr;
}

bool GameObject::isPersistent() const { return scene_ == 0; }

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

}  // namespace frost
