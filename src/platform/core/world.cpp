// The world's construction, its services and the frame.

#include "platform/core/world.h"

#include <atomic>
#include <cassert>
#include <cmath>

#include "platform/base/kept_copies.h"

namespace frost {
namespace {
// Runs one world from construction to teardown and drives its scripts frame by frame. Services
// register first in a slot table and per-hook lists, which step() then walks around the component
// hooks. A change of activity flows from setHierarchyActive through refreshLive, which queues a
// component for Start or puts it in the frame hooks' lists, so runStarts and the activity code
// share the live_, started_ and startQueued_ flags. Worlds nest: this pointer names the current
// one, and each remembers the one before it.
World* g_current = nullptr;
}  // namespace

// Slots count up from 0, and the atomic counter keeps them distinct even when threads ask at once.
std::size_t detail::newServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::World(WorldSettings settings)
    : seed_(settings.seed),
      random_(settings.seed),
      application_(log_),
      scheduler_(time_, log_, places_),
      delayedCalls_(time_),
      instances_(*this) {
    time_.setLog(&log_);
    time_.setFrameDuration(settings.frameDuration);
    timedDestruction_.reserve(kTimedDestructionRoom);  // a pickup's timed end then allocates nothing
    previous_ = g_current;
    g_current = this;
    // Taken after g_current is set, so a service's attach can already reach this world through
    // current().
    for (auto& item : settings.services.items()) take(std::move(item));
}

World::~World() {
    // Leaving the application: every object is disabled and destroyed, so
    // scripts see the same way out as on a scene change.
    try {
        // A copy, since roots_ may change while its objects are torn down.
        std::vector<GameObject*> all = roots_;
        destroyNow(all);
        processDestruction();
        // One more end of frame, so that what the objects' last hooks wrote is still committed.
        closeServices();
        mainThread_.clear();
    } catch (const std::exception& e) {
        // Logged rather than passed on, as an exception leaving a destructor would end the
        // program.
        log_.error(std::string("error while closing: ") + e.what());
    }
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

void World::take(WorldServices::Item item) {
    // Slot 5 in a table of 3 grows it to 6 entries, the new ones null.
    if (item.slot >= bySlot_.size()) bySlot_.resize(item.slot + 1, nullptr);
    assert(bySlot_[item.slot] == nullptr && "a world takes one service of each type");
    WorldService* service = item.service.get();
    bySlot_[item.slot] = service;
    if (item.hooks & WorldServices::kFixedStep) fixedStepServices_.push_back(service);
    if (item.hooks & WorldServices::kEndFrame) endFrameServices_.push_back(service);
    if (item.hooks & WorldServices::kHierarchy) hierarchyServices_.push_back(service);
    if (item.hooks & WorldServices::kBeginFrame) beginFrameServices_.push_back(service);
    services_.push_back(std::move(item.service));
    service->attach(*this);
}

void World::closeServices() {
    for (WorldService* s : endFrameServices_) s->endFrame();
}

// ---- frame --------------------------------------------------------------

// On a line of 64 bytes: its hooks' loops are a few instructions a script,
// and where they fell across the processor's fetch blocks moved a frame's
// cost by a fifth from one link of the program to the next.
[[gnu::aligned(64)]] void World::step() {
    log_.setFrame(time_.frameCount() + 1);
    scheduler_.beginFrame();
    for (WorldService* s : beginFrameServices_) s->beginFrame();
    // Before the clocks move, so a scene error leaves the frame's time untaken.
    buildRequestedScene();
    time_.beginFrame();
    runStarts();
    while (time_.takeFixedStep()) {
        fixedUpdate_.run([](Component& c) { c.FixedUpdate(); }, placeIn(kFixedUpdate));
        for (WorldService* s : fixedStepServices_) s->fixedStep(time_.fixedDeltaTime());
        scheduler_.resumeFixedStep();
    }
    update_.run([](Component& c) { c.Update(); }, placeIn(kUpdate));
    mainThread_.run(time_.unscaledTime());
    delayedCalls_.runDue();
    scheduler_.resumeDue();
    lateUpdate_.run([](Component& c) { c.LateUpdate(); }, placeIn(kLateUpdate));
    onGui_.run([](Component& c) { c.OnGui(); }, placeIn(kOnGui));
    scheduler_.resumeEndOfFrame();
    processDestruction();
    for (WorldService* s : endFrameServices_) s->endFrame();
}

void World::buildRequestedScene() {
    log_.setFrame(time_.frameCount() + 1);
    if (pendingScene_) changeScene();
}

// A program stops after the frame in which the application quit.
void World::runFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !application_.quitRequested(); ++i) step();
}

std::int64_t World::framesFor(double seconds) const {
    if (seconds <= 0) return 0;
    // Part frames round up: 0.6 s at 0.25 s a frame is 2.4, so 3 frames. The epsilon keeps a
    // rounding excess just above a whole number from costing another frame.
    return static_cast<std::int64_t>(std::ceil(seconds / time_.frameDuration() - kTimeEpsilon));
}

void World::advance(double seconds) { runFrames(framesFor(seconds)); }

void World::runStarts() {
    // By index, with the size read anew, as a Start may queue more components; they start in this
    // same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (c == nullptr) continue;
        // Cleared even when the component is skipped below, so that enabling it later can queue it
        // again.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
        // Start may have disabled its own component.
        if (c->live_) joinHooks(*c);
    }
    startQueue_.clear();
}

// ---- activity and hooks -------------------------------------------------

void World::refreshActive(GameObject& object) {
    setHierarchyActive(object, !object.parent_ || object.parent_->activeInHierarchy_);
}

void World::setHierarchyActive(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Deactivating an object stops its sequences; disabling just a component, through
        // refreshLive, does not.
        if (!now) scheduler_.stopAll(c);
        refreshLive(c);
    }
    // Copied: a child's OnEnable or OnDisable may change the hierarchy.
    const KeptCopies<GameObject*>::Copy children(keptCopies<GameObject*>(), object.children_);
    // Reads the flag again instead of using now, since a hook above may have switched this object
    // meanwhile.
    for (GameObject* child : children) setHierarchyActive(*child, object.activeInHierarchy_);
}

void World::refreshLive(Component& c) {
    const bool want = c.enabled_ && c.owner_->activeInHierarchy_ && !c.owner_->dormant_;
    if (want == c.live_) return;
    c.live_ = want;
    if (want) {
        if (c.started_) {
            joinHooks(c);
        } else if (!c.startQueued_) {
            // Joins no hook list yet: runStarts does that after Start, so no Update comes before
            // it.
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
    const auto lists = hookLists();
    const TypeInfo& type = c.type();
    auto& inHook = places_[c.slot_].inHook;
    // A negative place means not listed, which makes a second join harmless, as when Start
    // disables and re-enables its component.
    for (int h = 0; h < kFrameHookCount; ++h)
        if (type.hasHook(static_cast<FrameHook>(h)) && inHook[h] < 0) lists[h]->add(c, inHook[h]);
}

void World::leaveHooks(Component& c) {
    const auto lists = hookLists();
    auto& inHook = places_[c.slot_].inHook;
    for (int h = 0; h < kFrameHookCount; ++h)
        if (inHook[h] >= 0) lists[h]->remove(inHook[h]);
}

}  // namespace frost
