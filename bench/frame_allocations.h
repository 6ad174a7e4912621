#pragma once
// Heap allocations inside each frame (from the services' start of the frame
// to their end), and apart those of the frames in steady state: no scene
// loaded, no object or component made or destroyed, no log line, nothing
// stored and nothing downloaded (a picture that arrives is new data of a size
// nobody knew). What a driver does between frames, as the player, is not the
// frame's. The story bench reports them, and a test holds the steady ones at
// none.

#include <cstdint>
#include <string>
#include <vector>

#include "heap_allocations.h"
#include "platform/core/world.h"
#include "platform/services/network.h"
#include "platform/store/storage.h"

namespace frost::bench {

class FrameAllocations final : public WorldService {
public:
    void attach(World& world) override {
        world_ = &world;
        allocating_.reserve(kNamed);
    }
    void beginFrame() override {
        loads_ = world_->sceneLoads();
        changes_ = world_->instanceChanges();
        lines_ = logLines();
        commits_ = Storage::of(*world_).commits();
        downloads_ = downloads();
        before_ = allocationCount();
    }
    void endFrame() override {
        const std::uint64_t made = allocationCount() - before_;
        inFrames += made;
        const bool steady = world_->sceneLoads() == loads_ && !world_->sceneLoadPending() &&
                            world_->instanceChanges() == changes_ && logLines() == lines_ &&
                            Storage::of(*world_).commits() == commits_ && downloads() == downloads_;
        if (!steady) return;
        ++steadyFrames;
        inSteadyFrames += made;
        if (made > 0 && allocating_.size() < kNamed)
            allocating_.push_back({static_cast<std::uint64_t>(world_->time().frameCount()), made});
    }

    // The first steady frames that allocated, one a line ("frame 812: 2
    // allocations"); empty when none did.
    std::string allocatingSteadyFrames() const {
        std::string out;
        for (const auto& [frame, made] : allocating_)
            out += "frame " + std::to_string(frame) + ": " + std::to_string(made) + " allocations\n";
        return out;
    }

    std::uint64_t inFrames = 0, steadyFrames = 0, inSteadyFrames = 0;

private:
    static constexpr std::size_t kNamed = 10;

    std::size_t logLines() const { return world_->log().dropped() + world_->log().lines().size(); }
    int downloads() const { return Network::of(*world_).counts().succeeded; }

    World* world_ = nullptr;
    std::uint32_t loads_ = 0;
    std::uint64_t changes_ = 0, commits_ = 0, before_ = 0;
    std::size_t lines_ = 0;
    int downloads_ = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> allocating_;  // frame, allocations
};

}  // namespace frost::bench
