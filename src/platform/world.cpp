/*
 * Builds, clones, searches and tears down game objects, and drives their components frame by
 * frame. Objects are owned by the flat lists objects_ and dormant_ and own their components; the
 * roots, the child links and the type and tag indexes are plain pointers that must be dropped
 * before release frees their target. Scripts therefore only queue destruction and scene changes,
 * which step carries out at its end and its start. Dormant objects serve as prototypes for
 * cloneBatch: they stay out of the search indexes and their components get no hooks.
 */
#include "platform/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/clone_map.h"
#include "platform/content_error.h"
#include "platform/type_info.h"

namespace frost {
namespace {

World* g_current = nullptr;
constexpr std::uint32_t kPersistentScene = 0;

// Removes the first match and keeps the order of the rest; a value that is not there is no error.
void eraseValue(auto& vector, const auto& value) {
    const auto it = std::find(vector.begin(), vector.end(), value);
    if (it != vector.end()) vector.erase(it);
}

}  // namespace

World::World(WorldSettings settings)
    : random_(settings.seed),
      storage_(std::move(settings.storage)),
      application_(log_),
      scheduler_(time_, log_),
      delayedCalls_(time_),
      content_(*this, std::move(settings.contentRoot)),
      instances_(*this) {
    time_.setLog(&log_);
    time_.setFrameDuration(settings.frameDuration);
    // Worlds nest: the newest is the current one and the destructor puts previous_ back, so they
    // must be destroyed in the reverse order of their creation.
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Leaving the application: every object is disabled and destroyed, so
    // scripts see the same way out as on a scene change.
    try {
        // A copy, because hooks run by destroyNow may create roots while it still walks its list.
        std::vector<GameObject*> all = roots_;
        destroyNow(all);
        // Carries out what those hooks queued, before the commit, so that writes made in OnDestroy
        // are stored too.
        processDestruction();
        storage_.commitFrame(log_);
    } catch (const std::exception& e) {
        log_.error(std::string("error while closing: ") + e.what());
    }
    // Prototypes get no hooks on the way out, but must leave instances_ before their memory goes.
    for (auto& o : dormant_) {
        for (auto& c : o->components_) instances_.remove(*c);
        instances_.remove(*o);
    }
    g_current = previous_;
}

World& World::current() {
    assert(g_current && "no world exists");
    return *g_current;
}

// ---- frame --------------------------------------------------------------

void World::step() {
    // The order of the calls below is what scripts rely on. What a hook destroys stays valid until
    // processDestruction, and writes made by OnDestroy still belong to this frame's commit.
    buildRequestedScene();
    time_.beginFrame();
    runStarts();
    // Runs for as long as time_ yields another fixed step; FixedUpdate comes before the physics
    // step, so what it sets acts in that same step.
    while (time_.takeFixedStep()) {
        fixedUpdate_.run([](Component& c) { c.FixedUpdate(); }, [](Component& c) -> auto& { return c.hookSlot_[kFixedUpdate]; });
        physics_.step(time_.fixedDeltaTime());
        scheduler_.resumeFixedStep();
    }
    update_.run([](Component& c) { c.Update(); }, [](Component& c) -> auto& { return c.hookSlot_[kUpdate]; });
    delayedCalls_.runDue();
    scheduler_.resumeDue();
    lateUpdate_.run([](Component& c) { c.LateUpdate(); }, [](Component& c) -> auto& { return c.hookSlot_[kLateUpdate]; });
    onGui_.run([](Component& c) { c.OnGui(); }, [](Component& c) -> auto& { return c.hookSlot_[kOnGui]; });
    scheduler_.resumeEndOfFrame();
    processDestruction();
    storage_.commitFrame(log_);
}

void World::buildRequestedScene() {
    // step calls this before beginFrame, hence the + 1: what the scene build logs belongs to the
    // frame about to begin.
    log_.setFrame(time_.frameCount() + 1);
    if (pendingScene_) changeScene();
}

void World::runFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) step();
}

// Rounds up to whole frames: with frames of 0.02 s, 0.05 s is 2.5 frames and becomes 3. Taking off
// kTimeEpsilon keeps a quotient that rounding left just above a whole number from costing an extra
// frame.
std::int64_t World::framesFor(double seconds) const {
    if (seconds <= 0) return 0;
    return static_cast<std::int64_t>(std::ceil(seconds / time_.frameDuration() - kTimeEpsilon));
}

void World::advance(double seconds) { runFrames(framesFor(seconds)); }

void World::runStarts() {
    // Goes by index because Start may create components, which join the end of the queue and are
    // started in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (c == nullptr) continue;
        // Cleared before the checks, so a component disabled while it waited can be queued again
        // by refreshLive once it is enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call: if Start switches its component off and on, refreshLive joins the
        // hooks and does not queue a second Start.
        c->started_ = true;
        c->Start();
        // Start may have disabled the component. If it has already joined, joinHooks sees the
        // taken slots and adds nothing.
        if (c->live_) joinHooks(*c);
    }
    startQueue_.clear();
}

// ---- objects ------------------------------------------------------------

GameObject& World::makeObject(std::string name, GameObject* parent, bool dormant) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject& o = *owned;
    o.name_ = std::move(name);
    o.dormant_ = dormant;
    // A child follows its parent's scene, so anything made under a persistent object persists with
    // it.
    o.scene_ = parent ? parent->scene_ : sceneId_;
    instances_.add(o);
    auto& list = dormant ? dormant_ : objects_;
    // Remembers the place in the owning list, so release can take the object out without a search.
    o.listIndex_ = list.size();
    list.push_back(std::move(owned));
    o.parent_ = parent;
    linkToParent(o);
    if (!dormant) byTag_[o.tag_].push_back(&o);
    return o;
}

// Runs no hooks, as the right moment differs: addComponent calls OnCreate at once, cloneBatch only
// after all fields are copied, and dormant components never get it.
Component& World::makeComponent(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Component> owned = type.create();
    Component& c = *owned;
    c.owner_ = &object;
    c.type_ = &type;
    instances_.add(c);
    object.components_.push_back(std::move(owned));
    if (!object.dormant_) byType_[&type].push_back(&c);
    return c;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    assert(!parent || !parent->dormant_);
    GameObject& o = makeObject(std::move(name), parent, false);
    // Can be set directly, without refreshLive, because the object has no components yet.
    o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    return o;
}

Component* World::addComponent(GameObject& object, const TypeInfo& type) {
    assert(!object.dormant_ && "templates are changed only by loading them");
    Component& c = makeComponent(object, type);
    // OnCreate runs even on an inactive object; OnEnable follows from refreshLive only if the
    // component is live.
    c.OnCreate();
    refreshLive(c);
    return &c;
}

GameObject& World::createDormant(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

Component& World::addDormantComponent(GameObject& object, const TypeInfo& type) {
    assert(object.dormant_);
    return makeComponent(object, type);
}

void World::discardDormant(GameObject& root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    unlinkFromParent(root);
    // collectTree lists parents first, so the reverse walk frees children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) release(**it);
}

void World::linkToParent(GameObject& o) {
    physics_.hierarchyChanged();
    if (o.parent_) {
        o.parent_->children_.push_back(&o);
        // The whole subtree changes scene with its top; otherwise a later changeScene would treat
        // parts of one tree differently.
        if (o.scene_ != o.parent_->scene_) {
            std::vector<GameObject*> tree;
            collectTree(o, tree);
            for (GameObject* t : tree) t->scene_ = o.parent_->scene_;
        }
    } else if (!o.dormant_) {
        roots_.push_back(&o);
    }
}

// Afterwards the object is in no parent's list and not among the roots, so the caller must link it
// again or release it.
void World::unlinkFromParent(GameObject& o) {
    if (o.parent_)
        eraseValue(o.parent_->children_, &o);
    else if (!o.dormant_)
        eraseValue(roots_, &o);
    o.parent_ = nullptr;
}

GameObject* World::instantiate(const Template& original, GameObject* parent) {
    GameObject* proto = original.prototype.get();
    assert(proto && "instantiate of an empty template");
    if (!proto) return nullptr;
    // With no position or rotation given, the clone keeps the prototype's local placement under
    // the new parent.
    return cloneBatch({{proto, parent, std::nullopt, std::nullopt}}).front();
}

GameObject* World::instantiate(const Template& original, Vec3 position, Quaternion rotation, GameObject* parent) {
    GameObject* proto = original.prototype.get();
    assert(proto && "instantiate of an empty template");
    if (!proto) return nullptr;
    return instantiate(*proto, position, rotation, parent);
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quaternion rotation, GameObject* parent) {
    return cloneBatch({{&original, parent, position, rotation}}).front();
}

// Works in phases over the whole batch: the trees with unfilled components, then the fields, then
// the activity flags, and hooks last. One map serves all spawns, so a field that refers to another
// root of the same batch can be pointed at that root's copy.
std::vector<GameObject*> World::cloneBatch(const std::vector<Spawn>& spawns) {
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> copies;
    std::vector<GameObject*> made;
    std::vector<GameObject*> roots;
    for (const Spawn& s : spawns) {
        GameObject* root = cloneTree(*s.original, s.parent, map, copies, made);
        if (s.position) root->setPosition(*s.position);
        if (s.rotation) root->setRotation(*s.rotation);
        roots.push_back(root);
    }
    // Waits until every tree is cloned: copied earlier, a reference to a later sibling or to the
    // next spawn would find no copy in the map.
    for (const auto& [copy, original] : copies)
        for (const auto& field : original->type().fields()) field->copy(*copy, *original, map);
    // made holds parents before their children, so the parent's flag is already right when a child
    // reads it.
    for (GameObject* o : made)
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    awaken(made);
    return roots;
}

GameObject* World::cloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<Component*, const Component*>>& copies,
                             std::vector<GameObject*>& made) {
    GameObject& o = makeObject(original.name_, parent, false);
    // Goes through setTag because makeObject has already filed the object in byTag_ under its
    // starting tag.
    o.setTag(original.tag_);
    o.layer_ = original.layer_;
    o.activeSelf_ = original.activeSelf_;
    o.localPosition_ = original.localPosition_;
    o.localRotation_ = original.localRotation_;
    o.localScale_ = original.localScale_;
    o.worldDirty_ = true;
    map.add(original, o);
    made.push_back(&o);
    for (const auto& c : original.components_) {
        Component& copy = makeComponent(o, c->type());
        copy.enabled_ = c->enabled_;
        map.add(*c, copy);
        copies.emplace_back(&copy, c.get());
    }
    for (const GameObject* child : original.children_) cloneTree(*child, &o, map, copies, made);
    return &o;
}

// Each component gets OnCreate, and OnEnable if live, before the next one is created; Start waits
// for runStarts. An OnCreate may follow references to objects whose own OnCreate has not run yet.
void World::awaken(const std::vector<GameObject*>& made) {
    for (GameObject* o : made) {
        const std::size_t count = o->components_.size();  // those added by OnCreate had their own
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *o->components_[i];
            c.OnCreate();
            refreshLive(c);
        }
    }
}

void World::destroy(GameObject& object) {
    assert(!object.dormant_ && "templates are not destroyed by scripts");
    // The whole tree is marked but only its top is queued, so destroying a child after its parent
    // ends here. In the other order both are queued, and processDestruction drops the child.
    if (object.destroyMarked_) return;
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    for (GameObject* o : tree) o->destroyMarked_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::destroy(Component& component) { componentDestroyQueue_.emplace_back(&component); }

void World::destroy(GameObject& object, float seconds) {
    // A negative delay counts as zero, which makes the object due at the next processDestruction
    // while the clock runs.
    timedDestruction_.push_back({time_.time() + std::max(0.0f, seconds), Ref<GameObject>(&object)});
}

void World::dontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        log_.warning("only root objects can be kept across scene loads; " + object.path() + " has a parent");
        return;
    }
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    // Marks the descendants too, since makeObject and linkToParent take the scene from whichever
    // object becomes a parent.
    for (GameObject* o : tree) o->scene_ = kPersistentScene;
}

void World::collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children_) collectTree(*child, out);
}

void World::processDestruction() {
    if (!timedDestruction_.empty() && time_.clockRunning()) {
        // The margin lets an object go in the frame meant for it even when the summed time falls a
        // hair short of its due time.
        const double now = time_.time() + kTimeEpsilon;
        // destroy only marks and queues, so calling it here does not disturb the list being
        // filtered. Entries whose object is already gone are dropped as well.
        std::erase_if(timedDestruction_, [&](const TimedDestruction& t) {
            GameObject* o = t.object.get();
            if (o && t.due <= now) destroy(*o);
            return !o || t.due <= now;
        });
    }
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // Takes the queue over before walking it, as the hooks below may queue more; the outer
        // loop picks those up.
        components.swap(componentDestroyQueue_);
        for (const auto& ref : components) {
            Component* c = ref.get();
            // Reached when the component was queued twice or went with its object in the meantime.
            if (c == nullptr) continue;
            GameObject& o = *c->owner_;
            if (c->live_) {
                // Cleared before OnDisable, so a hook that disables the component again does not
                // cause a second OnDisable.
                c->live_ = false;
                leaveHooks(*c);
                c->OnDisable();
            }
            c->OnDestroy();
            // Comes after OnDestroy, so routines and delayed calls started in that hook do not
            // outlive the component.
            scheduler_.stopAll(*c);
            delayedCalls_.cancelAll(*c);
            leaveHooks(*c);
            eraseValue(byType_[&c->type()], c);
            instances_.remove(*c);
            const auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                         [c](const auto& owned) { return owned.get() == c; });
            o.components_.erase(it);
        }
        // Keeps only the tops: an object whose parent is marked goes with the parent's tree, and
        // listing it too would run its OnDestroy twice.
        std::vector<GameObject*> roots;
        for (const auto& ref : destroyQueue_)
            if (GameObject* o = ref.get(); o && !(o->parent_ && o->parent_->destroyMarked_)) roots.push_back(o);
        destroyQueue_.clear();
        destroyNow(roots);
    }
}

// Switches the trees off, runs OnDestroy, clears the indexes and only then frees, so the hooks of
// one object still find the others of the batch in memory.
void World::destroyNow(const std::vector<GameObject*>& roots) {
    if (roots.empty()) return;
    // Held as Refs because the hooks run in between; an object gone by then reads as null and is
    // skipped.
    std::vector<Ref<GameObject>> tree;
    {
        std::vector<GameObject*> all;
        for (GameObject* r : roots) collectTree(*r, all);
        for (GameObject* o : all) {
            // destroyMarked_ turns further destroy calls on these objects into no-ops; dying_ is
            // what the index sweeps below test.
            o->destroyMarked_ = true;
            o->dying_ = true;
            tree.emplace_back(o);
        }
    }
    for (GameObject* r : roots) setHierarchyActive(*r, false);
    for (const auto& ref : tree) {
        GameObject* o = ref.get();
        if (!o) continue;
        // Goes by index because OnDestroy may add components to its own object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
    }
    // One pass over the indexes for the whole batch: a scene of thousands of
    // objects is torn down in linear time.
    for (auto& [type, list] : byType_) std::erase_if(list, [](const Component* c) { return c->owner_->dying_; });
    for (auto& [tag, list] : byTag_) std::erase_if(list, [](const GameObject* o) { return o->dying_; });
    std::erase_if(roots_, [](const GameObject* o) { return o->dying_; });
    // Children are freed before their parents, so the parent's dying_ can still be read. Only the
    // top of a tree has to leave a surviving parent's list; the lists further down go with their
    // owners.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if (GameObject* o = it->get()) {
            if (o->parent_ && !o->parent_->dying_) eraseValue(o->parent_->children_, o);
            release(*o);
        }
}

void World::release(GameObject& o) {
    for (auto& c : o.components_) {
        // Components of a dormant object were never live, so they have nothing scheduled and no
        // hook slots to give back.
        if (!o.dormant_) {
            scheduler_.stopAll(*c);
            delayedCalls_.cancelAll(*c);
            leaveHooks(*c);
        }
        instances_.remove(*c);
    }
    instances_.remove(o);
    auto& list = o.dormant_ ? dormant_ : objects_;
    const std::size_t index = o.listIndex_;
    // Fills the gap with the last object: releasing index 1 of four moves the one at 3 into slot 1
    // and sets its listIndex_ to 1. The order of the owning lists therefore carries no meaning.
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
        list[index]->listIndex_ = index;
    }
    list.pop_back();  // frees o
}

// ---- activity and hooks -------------------------------------------------

void World::refreshActive(GameObject& object) {
    setHierarchyActive(object, !object.parent_ || object.parent_->activeInHierarchy_);
}

void World::setHierarchyActive(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    // Stopping here is enough, since the children's activity depends on this flag and has not
    // changed either.
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Routines stop only when the object goes inactive; disabling a component alone passes
        // through refreshLive, which leaves them running.
        if (!now) scheduler_.stopAll(c);
        refreshLive(c);
    }
    // A copy, because hooks may add or move children. The loop reads the object's flag afresh for
    // each child, since a hook may have switched this object back meanwhile.
    const std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) setHierarchyActive(*child, object.activeInHierarchy_);
}

void World::refreshLive(Component& c) {
    const bool want = c.enabled_ && c.owner_->activeInHierarchy_ && !c.owner_->dormant_;
    if (want == c.live_) return;
    // Updated before the hooks run, so a nested call from OnEnable or OnDisable compares against
    // the new state.
    c.live_ = want;
    if (want) {
        // A component that has not started yet goes to the start queue and gets its frame hooks
        // from runStarts. startQueued_ keeps it from being queued twice when it is toggled before
        // that.
        if (c.started_) {
            joinHooks(c);
        } else if (!c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
        c.OnEnable();
    } else {
        leaveHooks(c);
        c.OnDisable();
    }
}

void World::joinHooks(Component& c) {
    // The order must match FrameHook, whose value indexes both this table and hookSlot_;
    // leaveHooks uses the same table. A negative slot means the component is not in that list.
    HookList* lists[kFrameHookCount] = {&update_, &fixedUpdate_, &lateUpdate_, &onGui_};
    for (int h = 0; h < kFrameHookCount; ++h)
        if (c.type_->hasHook(static_cast<FrameHook>(h)) && c.hookSlot_[h] < 0) lists[h]->add(c, c.hookSlot_[h]);
}

void World::leaveHooks(Component& c) {
    HookList* lists[kFrameHookCount] = {&update_, &fixedUpdate_, &lateUpdate_, &onGui_};
    for (int h = 0; h < kFrameHookCount; ++h)
        if (c.hookSlot_[h] >= 0) lists[h]->remove(c.hookSlot_[h]);
}

void World::tagChanged(GameObject& object, const std::string& oldTag) {
    // The object must already carry its new tag. It goes to the end of that tag's list, so
    // findWithTag prefers objects that were there before it.
    eraseValue(byTag_[oldTag], &object);
    byTag_[object.tag_].push_back(&object);
}

// ---- search -------------------------------------------------------------

Component* World::findObjectOfType(const TypeInfo& type) const {
    const auto it = byType_.find(&type);
    if (it == byType_.end()) return nullptr;
    // Asks only whether the object is active, so a disabled component on an active object is found
    // too.
    for (Component* c : it->second)
        if (c->owner_->activeInHierarchy_) return c;
    return nullptr;
}

std::vector<Component*> World::findObjectsOfType(const TypeInfo& type) const {
    std::vector<Component*> out;
    if (const auto it = byType_.find(&type); it != byType_.end())
        for (Component* c : it->second)
            if (c->owner_->activeInHierarchy_) out.push_back(c);
    return out;
}

GameObject* World::findWithTag(std::string_view tag) const {
    if (const auto it = byTag_.find(std::string(tag)); it != byTag_.end())
        for (GameObject* o : it->second)
            if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (const auto it = byTag_.find(std::string(tag)); it != byTag_.end())
        for (GameObject* o : it->second)
            if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::findObjectsNamed(std::string_view name) const {
    std::vector<GameObject*> out;
    // Both pushes run in reverse so that objects pop in hierarchy order: the first root, its
    // children, then the second root. Inactive objects are included, unlike in the searches above.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->name_ == name) out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

// ---- scenes -------------------------------------------------------------

void World::loadScene(const std::string& name) {
    if (!content_.hasScene(name)) {
        log_.error("no scene named \"" + name + "\" can be loaded");
        return;
    }
    // Only notes the request for buildRequestedScene. A later call replaces the name, while an
    // unknown name leaves an earlier request standing.
    pendingScene_ = name;
}

void World::changeScene() {
    // Taken out before any hook runs, so a loadScene called during the teardown or the build stays
    // pending for the next frame.
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    // Fetched before the teardown, so should this throw, the old scene still stands.
    const std::vector<Ref<GameObject>>& prototypes = content_.scene(name);
    std::vector<GameObject*> old;
    for (GameObject* r : roots_)
        if (!r->isPersistent()) old.push_back(r);
    destroyNow(old);
    activeScene_ = name;
    // Must be raised before cloneBatch, as makeObject gives the new roots this number.
    ++sceneId_;
    ++sceneLoads_;
    std::vector<Spawn> spawns;
    for (const auto& p : prototypes)
        if (const GameObject* o = p.get()) spawns.push_back({o, nullptr, std::nullopt, std::nullopt});
    cloneBatch(spawns);
}

}  // namespace frost
