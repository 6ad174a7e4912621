#include "platform/physics/physics.h"

#include <algorithm>
#include <bit>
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
    ++collidersVersion_;
    makeRoom();
}

// The step's working lists get room as colliders join, a doubling at a time,
// so that stepping allocates only once contacts outnumber colliders sixteen
// times over: a player who walks into a level's fights has its enemies
// gather round, their bodies and hit zones touching each other, the player
// and the ground (1,069 contacts among 110 colliders at the story's most),
// where a player put at each goal left them apart (under twice over).
void Physics::makeRoom() {
    const std::size_t n = std::bit_ceil(colliders_.size());
    if (entries_.capacity() >= n) return;
    entries_.reserve(n);
    spans_.reserve(n);
    wide_.reserve(n);
    extents_.reserve(n);
    cells_.reserve(4 * n);
    grouped_.reserve(4 * n);
    bucketEnds_.reserve(16 * n + 1);
    contacts_.reserve(16 * n);
    previous_.reserve(16 * n);
    carried_.reserve(16 * n);
    events_.reserve(32 * n);  // one for each side of a contact
}

void Physics::remove(Collider& collider) {
    if (collider.physicsSlot_ >= 0 && !collider.isTrigger) wakeNear(collider.worldShape().bounds);
    removeFrom(colliders_, collider.physicsSlot_, [](Collider& c) -> std::int32_t& { return c.physicsSlot_; });
    ++collidersVersion_;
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

namespace {

// Up to this many colliders (a level's usual count), testing every pair's
// bounds costs less than building the grid.
constexpr std::size_t kFewEntries = 24;

}  // namespace

void Physics::findContacts() {
    entries_.clear();
    for (Collider* c : colliders_) {
        Rigidbody* body = c->bodyAt(structureVersion_);
        const bool awake = body && (body->isKinematic || !body->sleeping_);
        entries_.push_back({c, body, &c->worldShape(), c->physicsId_, c->isTrigger,
                            body && !body->isKinematic && !body->sleeping_, awake});
    }
    contacts_.clear();
    carried_.clear();
    carrySleepingContacts();
    if (entries_.size() <= kFewEntries) {
        testEveryPair();
    } else {
        sweepGrid();
    }
    std::sort(contacts_.begin(), contacts_.end());
    mergeCarried();
    // The two lists trade places each step: the one that grew gives the
    // other its room at once, or the next step would grow that one again.
    if (previous_.capacity() < contacts_.capacity()) previous_.reserve(contacts_.capacity());
    if (carried_.capacity() < contacts_.capacity()) carried_.reserve(contacts_.capacity());
}

// Most of a step's contacts are carried asleep, already in order as the last
// step left them: only the ones found awake are sorted, and the two lists
// are merged from the back, into the room the found ones' list has. No key
// is in both, so the order is the one a sort of all of them gives.
void Physics::mergeCarried() {
    const auto found = static_cast<std::ptrdiff_t>(contacts_.size());
    contacts_.resize(contacts_.size() + carried_.size());
    auto out = contacts_.end();
    auto next = contacts_.begin() + found;
    for (auto carried = carried_.end(); carried != carried_.begin();)
        *--out = next != contacts_.begin() && (next - 1)->key > (carried - 1)->key ? *--next : *--carried;
}

namespace {

bool overlapOnX(const physics::Aabb& a, const physics::Aabb& b) { return a.min.x <= b.max.x && b.min.x <= a.max.x; }
bool overlapOnXZ(const physics::Aabb& a, const physics::Aabb& b) {
    return overlapOnX(a, b) && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// An entry spanning more cells than this on either axis (the ground, a
// level's volumes) is tested against every entry instead of through the grid.
constexpr std::int32_t kWideCells = 4;

std::uint64_t cellKey(std::int32_t x, std::int32_t z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}
std::int32_t cellX(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)); }
std::int32_t cellZ(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)); }

}  // namespace

// A pair of which neither side is awake is not tested: a contact it had
// stays as it was, silently, while their bounds still meet along x.
void Physics::carrySleepingContacts() {
    for (const Contact& known : previous_) {
        const Collider* ca = known.a.get();
        const Collider* cb = known.b.get();
        if (!ca || !cb || ca->physicsSlot_ < 0 || cb->physicsSlot_ < 0) continue;
        const Entry& a = entries_[static_cast<std::size_t>(ca->physicsSlot_)];
        const Entry& b = entries_[static_cast<std::size_t>(cb->physicsSlot_)];
        if (a.awake || b.awake || (!a.body && !b.body)) continue;
        if (a.body == b.body || &a.collider->gameObject() == &b.collider->gameObject()) continue;
        if (!a.trigger && !b.trigger) continue;  // a solid pair needs a side that physics moves
        if (!overlapOnX(a.shape->bounds, b.shape->bounds)) continue;
        carried_.push_back({known.key, known.a, known.b, known.trigger, true});
    }
}

void Physics::testEveryPair() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        for (std::uint32_t j = i + 1; j < entries_.size(); ++j)
            if ((entries_[i].awake || entries_[j].awake) && overlapOnXZ(entries_[i].shape->bounds, entries_[j].shape->bounds))
                consider(i, j);
}

// Every pair with an awake side whose bounds meet on x and z, each once: a
// uniform grid over x and z holds the entries of ordinary size, and a pair
// is taken in the first cell both cover; wide entries meet every entry
// directly. The cells are about twice the typical entry, so that a scene of
// many colliders costs each one its few neighbours.
void Physics::sweepGrid() {
    extents_.clear();
    for (const Entry& e : entries_) {
        const physics::Aabb& b = e.shape->bounds;
        extents_.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
    }
    if (extents_.empty()) return;
    const auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), middle, extents_.end());
    const float cell = std::isfinite(*middle) && *middle > 0 ? *middle * 2 : 1.0f;
    const float toCell = 1 / cell;
    cells_.clear();
    spans_.clear();
    wide_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const physics::Aabb& b = entries_[i].shape->bounds;
        const float x0 = std::floor(b.min.x * toCell), x1 = std::floor(b.max.x * toCell);
        const float z0 = std::floor(b.min.z * toCell), z1 = std::floor(b.max.z * toCell);
        constexpr float kReach = 1e9f;  // cell numbers fit 32 bits; beyond, or not a number, it is wide
        const bool inGrid = x0 >= -kReach && x1 <= kReach && z0 >= -kReach && z1 <= kReach &&
                            x1 - x0 <= kWideCells && z1 - z0 <= kWideCells;
        const Span span{static_cast<std::int32_t>(inGrid ? x0 : 0), static_cast<std::int32_t>(inGrid ? x1 : 0),
                        static_cast<std::int32_t>(inGrid ? z0 : 0), static_cast<std::int32_t>(inGrid ? z1 : 0), !inGrid};
        spans_.push_back(span);
        if (!inGrid) {
            wide_.push_back(i);
            continue;
        }
        for (std::int32_t x = span.x0; x <= span.x1; ++x)
            for (std::int32_t z = span.z0; z <= span.z1; ++z) cells_.push_back({cellKey(x, z), i});
    }
    groupCells();
    std::size_t first = 0;
    for (const std::size_t last : bucketEnds_) {
        for (std::size_t p = first; p < last; ++p) {
            const std::uint32_t i = grouped_[p].entry;
            if (!entries_[i].awake) continue;
            const std::uint64_t key = grouped_[p].key;
            const std::int32_t x = cellX(key), z = cellZ(key);
            for (std::size_t q = first; q < last; ++q) {
                if (grouped_[q].key != key) continue;  // another cell that shares the bucket
                const std::uint32_t j = grouped_[q].entry;
                if (j == i || (entries_[j].awake && j < i)) continue;  // two awake ones from the first of them
                const Span& si = spans_[i];
                const Span& sj = spans_[j];
                if (std::max(si.x0, sj.x0) != x || std::max(si.z0, sj.z0) != z) continue;  // met in an earlier cell
                if (overlapOnXZ(entries_[i].shape->bounds, entries_[j].shape->bounds)) consider(i, j);
            }
        }
        first = last;
    }
    for (const std::uint32_t w : wide_)
        for (std::uint32_t j = 0; j < entries_.size(); ++j) {
            if (j == w || (!entries_[w].awake && !entries_[j].awake)) continue;
            if (spans_[j].wide && j < w) continue;  // two wide ones once
            if (overlapOnXZ(entries_[w].shape->bounds, entries_[j].shape->bounds)) consider(w, j);
        }
}

// The grid's cells by a hash of their x and z, counted into twice as many
// buckets as there are cells, so that most buckets hold one cell: which
// pairs meet does not hang on the order they are found in (the contacts are
// sorted by their pairs), so the cells need only be grouped, not sorted.
void Physics::groupCells() {
    const int bits = std::bit_width(cells_.size()) + 1;
    const auto bucketOf = [bits](std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    };
    bucketEnds_.assign((std::size_t{1} << bits) + 1, 0);
    for (const Cell& c : cells_) ++bucketEnds_[bucketOf(c.key) + 1];
    for (std::size_t b = 1; b < bucketEnds_.size(); ++b) bucketEnds_[b] += bucketEnds_[b - 1];
    grouped_.resize(cells_.size());
    for (const Cell& c : cells_) grouped_[bucketEnds_[bucketOf(c.key)]++] = c;
    bucketEnds_.pop_back();  // each bucket's start moved on to its end
}

// The pair's test, as it has always been: the parts that can meet, then
// their exact shapes. A pair with no awake side was carried over above.
void Physics::consider(std::uint32_t i, std::uint32_t j) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (!a.body && !b.body) return;
    if (a.body == b.body || &a.collider->gameObject() == &b.collider->gameObject()) return;
    const bool trigger = a.trigger || b.trigger;
    if (!trigger && !a.moving && !b.moving) return;
    if (!a.awake && !b.awake) return;
    if (!physics::overlaps(*a.shape, *b.shape)) return;
    const auto [low, high] = std::minmax(a.id, b.id);
    const std::uint64_t key = (static_cast<std::uint64_t>(low) << 32) | high;
    const bool aLow = a.id == low;
    contacts_.push_back({key, aLow ? a.collider : b.collider, aLow ? b.collider : a.collider, trigger, false});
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
        Rigidbody* body = sides[i]->bodyAt(structureVersion_);
        if (body == nullptr || body->isKinematic || body->sleeping_) continue;
        body->blocked_ = true;
        GameObject& o = body->gameObject();
        const physics::Shape& other = sides[1 - i]->worldShape();
        const Vec3 start = o.position();
        const physics::Shape& moving = sides[i]->worldShape();
        physics::Shape tried = moving;
        Vec3 clear = body->lastPosition_, blocked = start;
        for (int step = 0; step < 10; ++step) {
            const Vec3 middle = (clear + blocked) * 0.5f;
            moving.translateInto(middle - start, tried);
            (physics::overlaps(tried, other) ? blocked : clear) = middle;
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
        if (Rigidbody* body = self->bodyAt(structureVersion_); body && &body->gameObject() != targets[0])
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
                        Rigidbody* a = self->bodyAt(structureVersion_);
                        Rigidbody* b = other->bodyAt(structureVersion_);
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
        const physics::Shape& shape = c->worldShape();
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
