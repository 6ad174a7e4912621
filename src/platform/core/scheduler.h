#pragma once
// Runs timed sequences: keeps each started sequence's record, the lists of
// what they wait for, and resumes them at their frame steps. Waits allocate
// nothing once the lists have grown to their working size.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/component_places.h"
#include "platform/core/sequence.h"

namespace frost {

class Component;
class Time;
class Log;

class Scheduler {
public:
    // `places` holds each owner's first sequence; the world sizes it.
    Scheduler(const Time& time, Log& log, ComponentPlaceTable& places) : time_(time), log_(log), places_(places) {
        // Room for more sequences at once than a level runs (the story's
        // most is 9), so that a new most in a frame of play allocates nothing.
        records_.reserve(kRoom);
        free_.reserve(kRoom);
    }
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `sequence` at once up to its first wait; it then belongs to `owner`.
    SequenceHandle start(Component& owner, Sequence sequence);
    bool running(SequenceHandle handle) const;
    // The component a sequence belongs to while it runs; null once it has ended.
    Component* owner(SequenceHandle handle) const { return running(handle) ? records_[handle.slot].owner : nullptr; }
    void stop(SequenceHandle handle);
    void stopAll(Component& owner);

    // Frame steps. beginFrame comes first in a frame, before its scene
    // change: a frame wait begun from then on is this frame's.
    void beginFrame() { ++frame_; }
    void resumeFixedStep();
    void resumeDue();
    void resumeEndOfFrame();

    std::size_t runningCount() const { return records_.size() - free_.size(); }

    // Called by the awaitables of the sequence behind `leaf`.
    void suspend(Sequence::Handle leaf, WaitKind kind, float seconds);

    Log& log() { return log_; }

private:
    struct Record {
        Component* owner = nullptr;
        std::coroutine_handle<> root;
        std::coroutine_handle<> leaf;
        std::uint32_t generation = 1;
        std::int32_t prevInOwner = -1;
        std::int32_t nextInOwner = -1;
        bool running = false;
        bool stopRequested = false;
    };
    struct Waiting {
        std::uint32_t record;
        std::uint32_t generation;
        std::uint32_t begunIn;  // the frame it began in
        bool heldByTimeScale;
    };
    struct Timed {
        double due;
        std::uint64_t order;
        std::uint32_t record;
        std::uint32_t generation;
    };

    void resume(std::uint32_t index);
    void finish(std::uint32_t index);
    // `nextFrameOnly`: a wait begun in this frame stays for the next one.
    void resumeList(std::vector<Waiting>& list, bool clockRunning, bool nextFrameOnly);
    bool current(const Waiting& w) const { return records_[w.record].generation == w.generation; }

    const Time& time_;
    Log& log_;
    ComponentPlaceTable& places_;
    // An owner's first sequence; the records link the rest.
    std::int32_t& firstOf(const Component& owner);
    static constexpr std::size_t kRoom = 64;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<Waiting> nextFrame_;
    std::vector<Waiting> endOfFrame_;
    std::vector<Waiting> fixedStep_;
    std::vector<Waiting> processing_;
    std::vector<Timed> timed_;
    std::uint64_t order_ = 0;
    std::uint32_t frame_ = 0;  // frames begun; wraps, compared only for equality
};

}  // namespace frost
