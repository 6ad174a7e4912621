#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace frost {
namespace {

template <class T>
void addTo(std::vector<T*>& list, T& item, std::int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<std::int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void removeFrom(std::vector<T*>& list, std::int32_t& slot, auto slotOf) {
    if (slot < 0) return;
    const auto index = static_cast<std::size_t>(slot);
    if (index + 1 != list.size()) {
        list[index] = list.back();
        slotOf(*list[index]) = slot;
    }
    list.pop_back();
    slot = -1;
}

// A body stopped by a solid contact this many steps in a row goes to sleep.
constexpr int kStepsToSleep = 25;

}  // namespace

void Physics::add(Collider& collider) {
    if (collider.physicsId_ == 0) collider.physicsId_ = nextId_++;
    addTo(colliders_, collider, collider.physicsSlot_);
}

void Physics::remove(Collider& collider) {
    if (collider.physicsSlot_ >= 0 && !collider.isTrigger) wakeNear(collider.worldShape().bounds);
    removeFrom(colliders_, collider.physicsSlot_, [](Collider& c) -> std::int32_t& { return c.physicsSlot_; });
}

// What rested on a solid collider that goes may fall now.
void Physics::wakeNear(physics::Aabb bounds) {
    constexpr float kMargin = 1;
    bounds.min = bounds.min - Vec3{kMargin, kMargin, kMargin};
    bounds.max = bounds.max + Vec3{kMargin, kMargin, kMargin};
    for (Rigidbody* body : bodies_) {
        const Vec3 p = body->gameObject().position();
        if (bounds.overlaps({p, p})) body->WakeUp();
    }
}

void Physics::add(Rigidbody& body) {
    addTo(bodies_, body, body.physicsSlot_);
    ++structureVersion_;
}

void Physics::remove(Rigidbody& body) {
    removeFrom(bodies_, body.physicsSlot_, [](Rigidbody& b) -> std::int32_t& { return b.physicsSlot_; });
    ++structureVersion_;
}

void Physics::step(float seconds) {
    if (bodies_.empty() && previous_.empty()) return;  // nothing can meet anything
    integrate(seconds);
    findContacts();
    compareContacts();
    deliver();
}

void Physics::integrate(float seconds) {
    for (Rigidbody* body : bodies_) {
        GameObject& o = body->gameObject();
        body->lastPosition_ = o.position();
        if (body->isKinematic) continue;
        if (body->velocity != Vec3{}) body->WakeUp();
        if (body->blocked_ && ++body->restingSteps_ >= kStepsToSleep) body->sleeping_ = true;
        if (!body->blocked_) body->restingSteps_ = 0;
        body->blocked_ = false;
        if (body->sleeping_) continue;
        const Vec3 acceleration = (body->useGravity ? gravity : Vec3{}) + body->force_ * (1.0f / std::max(body->mass, 1e-6f));
        body->force_ = {};
        body->velocity += acceleration * seconds;
        o.setPosition(body->lastPosition_ + body->velocity * seconds);
    }
}

void Physics::findContacts() {
    entries_.clear();
    for (Collider* c : colliders_) {
        Rigidbody* body = c->attachedRigidbody();
        const bool awake = body && (body->isKinematic || !body->sleeping_);
        entries_.push_back({c, body, c->worldShape(), c->physicsId_, c->isTrigger,
                            body && !body->isKinematic && !body->sleeping_, awake});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.shape.bounds.min.x < b.shape.bounds.min.x || (a.shape.bounds.min.x == b.shape.bounds.min.x && a.id < b.id);
    });
    contacts_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].shape.bounds.min.x <= a.shape.bounds.max.x; ++j) {
            const Entry& b = entries_[j];
            if (!a.body && !b.body) continue;
            if (a.body == b.body || &a.collider->gameObject() == &b.collider->gameObject()) continue;
            const bool trigger = a.trigger || b.trigger;
            if (!trigger && !a.moving && !b.moving) continue;
            const auto [low, high] = std::minmax(a.id, b.id);
            const std::uint64_t key = (static_cast<std::uint64_t>(low) << 32) | high;
            const bool aLow = a.id == low;
            if (!a.awake && !b.awake) {
                // Sleeping bodies are not tested: their contacts stay as they were, silently.
                const auto known = std::lower_bound(previous_.begin(), previous_.end(), Contact{key, {}, {}, false, false});
                if (known != previous_.end() && known->key == key)
                    contacts_.push_back({key, known->a, known->b, known->trigger, true});
                continue;
            }
            if (!physics::overlaps(a.shape, b.shape)) continue;
            contacts_.push_back({key, aLow ? a.collider : b.collider, aLow ? b.collider : a.collider, trigger, false});
        }
    }
    std::sort(contacts_.begin(), contacts_.end());
}

void Physics::compareContacts() {
    events_.clear();
    auto both = [&](EventKind kind, const Contact& c) {
        events_.push_back({kind, c.a, c.b});
        events_.push_back({kind, c.b, c.a});
    };
    std::size_t p = 0;
    for (const Contact& c : contacts_) {
        while (p < previous_.size() && previous_[p].key < c.key) {
            const Contact& gone = previous_[p++];
            if (gone.trigger && gone.a && gone.b && gone.a->isActiveAndEnabled() && gone.b->isActiveAndEnabled())
                both(EventKind::TriggerExit, gone);
        }
        const bool known = p < previous_.size() && previous_[p].key == c.key;
        if (known) ++p;
        if (c.asleep) continue;
        if (c.trigger) {
            both(known ? EventKind::TriggerStay : EventKind::TriggerEnter, c);
        } else {
            if (!known) both(EventKind::CollisionEnter, c);
            resolve(c);
        }
    }
    for (; p < previous_.size(); ++p) {
        const Contact& gone = previous_[p];
        if (gone.trigger && gone.a && gone.b && gone.a->isActiveAndEnabled() && gone.b->isActiveAndEnabled())
            both(EventKind::TriggerExit, gone);
    }
    previous_.swap(contacts_);
}

// Moves each moving side back along its step to just short of the contact
// and stops it: a resting body then touches the ground again in every step,
// so its contact lasts and reports one collision, not a bounce per step.
void Physics::resolve(const Contact& contact) {
    Collider* sides[2] = {contact.a.get(), contact.b.get()};
    for (int i = 0; i < 2; ++i) {
        Rigidbody* body = sides[i]->attachedRigidbody();
        if (body == nullptr || body->isKinematic || body->sleeping_) continue;
        body->blocked_ = true;
        GameObject& o = body->gameObject();
        const physics::Shape other = sides[1 - i]->worldShape();
        const Vec3 start = o.position();
        const physics::Shape moving = sides[i]->worldShape();
        Vec3 clear = body->lastPosition_, blocked = start;
        for (int step = 0; step < 10; ++step) {
            const Vec3 middle = (clear + blocked) * 0.5f;
            (physics::overlaps(moving.translated(middle - start), other) ? blocked : clear) = middle;
        }
        o.setPosition(clear);
        body->velocity = {};
    }
}

// A handler earlier in the delivery may have switched a collider off, hidden
// its object or destroyed it: the contact no longer holds, so its remaining
// events are dropped (a pouch touched by two of the player's colliders in one
// step pays once).
bool Physics::stillTakesPart(const Collider* collider) {
    return collider && collider->isActiveAndEnabled() && !collider->gameObject().markedForDestruction();
}

void Physics::deliver() {
    for (const Event& e : events_) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!stillTakesPart(self) || !stillTakesPart(other)) continue;
        GameObject* targets[2] = {&self->gameObject(), nullptr};
        if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != targets[0])
            targets[1] = &body->gameObject();
        const bool flat = self->is2D();
        for (GameObject* target : targets) {
            if (!target || !target->activeInHierarchy() || !stillTakesPart(self) || !stillTakesPart(other)) continue;
            for (std::size_t i = 0; i < target->components().size(); ++i) {
                Component& c = *target->components()[i];
                switch (e.kind) {
                    case EventKind::TriggerEnter: flat ? c.OnTriggerEnter2D(*other) : c.OnTriggerEnter(*other); break;
                    case EventKind::TriggerStay: flat ? c.OnTriggerStay2D(*other) : c.OnTriggerStay(*other); break;
                    case EventKind::TriggerExit: flat ? c.OnTriggerExit2D(*other) : c.OnTriggerExit(*other); break;
                    case EventKind::CollisionEnter: {
                        Rigidbody* a = self->attachedRigidbody();
                        Rigidbody* b = other->attachedRigidbody();
                        const Vec3 relative = (b ? b->velocity : Vec3{}) - (a ? a->velocity : Vec3{});
                        c.OnCollisionEnter(Collision{other, &other->gameObject(), relative});
                        break;
                    }
                }
            }
        }
    }
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers, StartInside startInside) const {
    const Vec3 dir = normalized(direction);
    std::optional<RaycastHit> best;
    std::uint32_t bestId = 0;
    for (Collider* c : colliders_) {
        const int layer = c->gameObject().layer();
        if (((layerMask >> layer) & 1u) == 0 || (c->isTrigger && !hitTriggers)) continue;
        const physics::Shape shape = c->worldShape();
        if (shape.is2D()) continue;
        const auto t = physics::raycast(shape, origin, dir, maxDistance);
        if (!t || (*t == 0 && startInside == StartInside::Skipped)) continue;
        if (!best || *t < best->distance || (*t == best->distance && c->physicsId_ < bestId)) {
            best = RaycastHit{c, origin + dir * *t, *t};
            bestId = c->physicsId_;
        }
    }
    return best;
}

std::optional<RaycastHit> Physics::linecast(Vec3 from, Vec3 to, std::uint32_t layerMask, bool hitTriggers,
                                            StartInside startInside) const {
    return raycast(from, to - from, (to - from).length(), layerMask, hitTriggers, startInside);
}

}  // namespace frost
