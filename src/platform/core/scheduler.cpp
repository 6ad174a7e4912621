/*
 * Drives coroutines from start to end: start gives one a record and runs it, each wait comes back
 * through suspend, which queues the record's index and generation, and the frame steps take
 * entries from the queues and resume them. finish unlinks the record, raises its generation and
 * destroys the frame, so entries and handles left behind no longer match. The records and queues
 * are shared without a lock, so calls belong on one thread.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/base/free_slots.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/core/world.h"

namespace frost {
namespace {
// The standard heap functions keep the largest element in front; this reversed order puts the
// earliest due time there, and of equal times the one queued first.
bool later(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); }
}  // namespace

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // The coroutine calls this while the exception is being handled, so a bare throw reaches
        // it again. Afterwards the coroutine goes to its final suspend, so a sequence awaiting
        // this one carries on as if it had ended normally.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (scheduler) scheduler->log().error("a sequence ended with an error: " + what);
}

namespace detail {
void suspendSequence(Sequence::Handle leaf, WaitKind kind, float seconds) {
    Scheduler* scheduler = leaf.promise().scheduler;
    assert(scheduler && "a sequence must be started with Component::startSequence before it waits");
    scheduler->suspend(leaf, kind, seconds);
}
}  // namespace detail

Scheduler::~Scheduler() {
    for (Record& r : records_)
        if (r.root) r.root.destroy();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
    Sequence::Handle root = sequence.release();
    if (!root) return {};
    const std::uint32_t index = takeSlot(records_, free_);
    Record& r = records_[index];
    r.owner = &owner;
    r.root = root;
    r.leaf = root;
    r.stopRequested = false;
    r.prevInOwner = -1;
    std::int32_t& first = firstOf(owner);
    r.nextInOwner = first;
    if (first >= 0) records_[static_cast<std::uint32_t>(first)].prevInOwner = static_cast<std::int32_t>(index);
    first = static_cast<std::int32_t>(index);
    // The first wait reads both from the promise, so they must be set before resume.
    root.promise().scheduler = this;
    root.promise().record = index;
    // Built before resume, which may grow records_ and leave r dangling. If the sequence ends
    // without waiting, its generation has been raised by then and this handle reads as not
    // running.
    const SequenceHandle handle{index, r.generation};
    resume(index);
    return handle;
}

bool Scheduler::running(SequenceHandle handle) const {
    return handle.slot < records_.size() && records_[handle.slot].generation == handle.generation &&
           records_[handle.slot].root;
}

void Scheduler::stop(SequenceHandle handle) {
    if (!running(handle)) return;
    Record& r = records_[handle.slot];
    if (r.running)
        r.stopRequested = true;  // it is on the stack: end it once it yields
    else
        finish(handle.slot);
}

std::int32_t& Scheduler::firstOf(const Component& owner) {
    assert(owner.slot_ < places_.size() && "a sequence's owner is in its world");
    return places_[owner.slot_].firstSequence;
}

void Scheduler::stopAll(Component& owner) {
    if (owner.slot_ >= places_.size()) return;  // out of its world: nothing of it runs
    std::int32_t i = firstOf(owner);
    while (i >= 0) {
        const auto index = static_cast<std::uint32_t>(i);
        i = records_[index].nextInOwner;
        stop({index, records_[index].generation});
    }
}

void Scheduler::suspend(Sequence::Handle leaf, WaitKind kind, float seconds) {
    const std::uint32_t index = leaf.promise().record;
    Record& r = records_[index];
    r.leaf = leaf;
    const Waiting w{index, r.generation, frame_, false};
    switch (kind) {
        case WaitKind::Seconds:
            if (seconds <= kTimeEpsilon) {
                nextFrame_.push_back({index, r.generation, frame_, true});
            } else {
                // With the game clock at 12.0, a wait of 0.5 is queued as due at 12.5.
                timed_.push_back({time_.time() + seconds, order_++, index, r.generation});
                std::push_heap(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) { return later(a, b); });
            }
            break;
        case WaitKind::Frame: nextFrame_.push_back(w); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(w); break;
        case WaitKind::FixedStep: fixedStep_.push_back(w); break;
    }
}

void Scheduler::resume(std::uint32_t index) {
    std::coroutine_handle<> leaf = std::exchange(records_[index].leaf, {});
    records_[index].running = true;
    leaf.resume();  // may start other sequences and grow records_
    Record& r = records_[index];
    r.running = false;
    // A stop requested while it ran is carried out here; the wait it has just queued goes stale,
    // as finish raises the generation.
    if (r.root.done() || r.stopRequested) finish(index);
}

void Scheduler::finish(std::uint32_t index) {
    Record& r = records_[index];
    // Emptied before the frame is destroyed, so the slot can already be reused by a sequence that
    // a destructor starts.
    std::coroutine_handle<> root = std::exchange(r.root, {});
    if (r.prevInOwner >= 0)
        records_[static_cast<std::uint32_t>(r.prevInOwner)].nextInOwner = r.nextInOwner;
    else
        firstOf(*r.owner) = r.nextInOwner;
    if (r.nextInOwner >= 0) records_[static_cast<std::uint32_t>(r.nextInOwner)].prevInOwner = r.prevInOwner;
    r.owner = nullptr;
    r.leaf = {};
    ++r.generation;
    free_.push_back(index);
    root.destroy();  // last: destroying the frame may run destructors that start or stop sequences
}

// The waiting ones are copied out rather than swapped with the list: each
// list keeps its own buffer, so none of them takes another's smaller one and
// grows again after it has reached its working size.
void Scheduler::resumeList(std::vector<Waiting>& list, bool clockRunning, bool nextFrameOnly) {
    processing_.assign(list.begin(), list.end());
    // Cleared before the first resume, so that waits begun during this pass land in the list and
    // stay there until the next.
    list.clear();
    for (const Waiting& w : processing_) {
        if (!current(w)) continue;
        // A frame wait begun in frame 7 and met by frame 7's step is put back with its begunIn
        // unchanged, and resumes in frame 8 if the clock does not hold it.
        if ((w.heldByTimeScale && !clockRunning) || (nextFrameOnly && w.begunIn == frame_))
            list.push_back(w);
        else
            resume(w.record);
    }
    processing_.clear();
}

void Scheduler::resumeFixedStep() { resumeList(fixedStep_, true, false); }

void Scheduler::resumeEndOfFrame() { resumeList(endOfFrame_, true, false); }

void Scheduler::resumeDue() {
    const bool clockRunning = time_.clockRunning();
    // A frame wait begun in this frame's hooks, delayed calls or scene change
    // is for the next frame's step, whichever step of this one it began in.
    resumeList(nextFrame_, clockRunning, true);
    if (!clockRunning) return;
    const double now = time_.time() + kTimeEpsilon;
    const auto cmp = [](const Timed& a, const Timed& b) { return later(a, b); };
    while (!timed_.empty() && timed_.front().due <= now) {
        // Popped before the resume, since the sequence may push a new wait onto timed_.
        std::pop_heap(timed_.begin(), timed_.end(), cmp);
        const Timed t = timed_.back();
        timed_.pop_back();
        if (records_[t.record].generation == t.generation) resume(t.record);
    }
}

}  // namespace frost
