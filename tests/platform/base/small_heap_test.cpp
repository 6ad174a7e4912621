// The small heap hands out blocks that are aligned, apart and reused by
// size and kind; it owns none of another heap's pointers; and threads that
// free what others made, or end, leave their blocks to the rest instead of
// making the heap grow.

#include "platform/base/small_heap.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace frost::testing {
namespace {

using small_heap::Kind;

// Blocks are made by kind and size, and given back by pointer alone, with release() telling
// whether the pointer was the heap's. The heap is reached through free functions, so its state
// outlives each test, and growth is measured as a difference of claimedBytes(). The first tests
// compare addresses; the later ones watch growth, byte patterns that a doubly used block would
// spoil, and forked children that must finish before a deadline.
constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(SmallHeapTest, EveryBlockIsAlignedWritableAndApart) {
    for (const Kind kind : {Kind::general, Kind::components}) {
        std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;
        for (std::size_t size = 1; size <= small_heap::kLargest; ++size)
            for (int i = 0; i < 6; ++i) {  // past a size's first span
                void* block = small_heap::allocate(kind, size);
                ASSERT_NE(block, nullptr) << size;
                const auto at = reinterpret_cast<std::uintptr_t>(block);
                // A size that is a multiple of 16 must start on a 16-byte boundary, other sizes on
                // 8: 48 needs 16, while 40 needs only 8.
                EXPECT_EQ(at % (size % 16 == 0 ? 16 : 8), 0u) << size << " bytes";
                std::memset(block, 0xA5, size);
                blocks.emplace_back(at, size);
            }
        std::sort(blocks.begin(), blocks.end());
        // With blocks sorted by address, comparing neighbours is enough: if each starts at or
        // after the end of the one before, no two overlap.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            ASSERT_GE(blocks[i].first, blocks[i - 1].first + blocks[i - 1].second)
                << "a block of " << blocks[i].second << " bytes overlaps one of " << blocks[i - 1].second;
        for (const auto& [at, size] : blocks) EXPECT_TRUE(small_heap::release(reinterpret_cast<void*>(at)));
    }
}

TEST(SmallHeapTest, OwnsNoPointerOfAnotherHeapAndNoLargeBlock) {
    void* fromTheCLibrary = std::malloc(64);
    int onTheStack = 0;
    EXPECT_FALSE(small_heap::release(nullptr));
    EXPECT_FALSE(small_heap::release(fromTheCLibrary));
    EXPECT_FALSE(small_heap::release(&onTheStack));
    // release() refused this block, so it still belongs to the C library and is freed there.
    std::free(fromTheCLibrary);
    // kLargest itself is still served, as the next request shows; one byte more gives null, which
    // the caller must handle.
    EXPECT_EQ(small_heap::allocate(Kind::general, small_heap::kLargest + 1), nullptr);
    void* largest = small_heap::allocate(Kind::general, small_heap::kLargest);
    EXPECT_NE(largest, nullptr);
    EXPECT_TRUE(small_heap::release(largest));
}

TEST(SmallHeapTest, AFreedBlockIsTheNextOfItsSizeToEightBytesAndOfItsKind) {
    void* block = small_heap::allocate(Kind::general, 40);
    ASSERT_TRUE(small_heap::release(block));
    // The freed block is still unused during this request and the one for 48 bytes, so either
    // would receive it if kinds or sizes were mixed.
    void* component = small_heap::allocate(Kind::components, 40);
    EXPECT_NE(component, block) << "a general block was handed out as a component";
    void* larger = small_heap::allocate(Kind::general, 48);
    EXPECT_NE(larger, block) << "a 40-byte block was handed out for 48 bytes";
    // 33 rounds up to 40 in steps of eight, so this request matches the freed block and gets it
    // back. It is live again and is released once more below.
    EXPECT_EQ(small_heap::allocate(Kind::general, 33), block);
    for (void* b : {block, component, larger}) small_heap::release(b);
}

// A thread that only frees what another only makes: the freed blocks go
// back to the maker through the depot.
TEST(SmallHeapTest, BlocksFreedOnAnotherThreadDoNotMakeTheHeapGrow) {
    constexpr int kRounds = 60, kBlocks = 20000;  // 77 MiB of blocks if nothing came back
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<void*> toFree;
    bool done = false;
    std::thread freer([&] {
        std::unique_lock lock(mutex);
        while (!done) {
            // The wait gives up the mutex so that the maker can fill the list. Testing done as
            // well lets the thread wake and leave when no more blocks will come.
            changed.wait(lock, [&] { return done || !toFree.empty(); });
            for (void* block : toFree) small_heap::release(block);
            toFree.clear();
            changed.notify_all();
        }
    });
    const std::size_t before = small_heap::claimedBytes();
    for (int round = 0; round < kRounds; ++round) {
        std::vector<void*> made(kBlocks);
        for (void*& block : made) block = small_heap::allocate(Kind::general, 64);
        std::unique_lock lock(mutex);
        toFree = std::move(made);
        changed.notify_all();
        // Waiting for the empty list keeps one round live at a time, so the next round can be
        // served from what was just freed.
        changed.wait(lock, [&] { return toFree.empty(); });
    }
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the change cannot fall between the freer's test of done and its
        // going to sleep, which would lose the wake-up.
        done = true;
    }
    changed.notify_all();
    freer.join();
    // One round asks for 20,000 * 64 = 1,280,000 bytes, far under the bound; all 60 without reuse
    // would ask for 76,800,000 and break it.
    EXPECT_LT(small_heap::claimedBytes() - before, 16 * kMiB);
}

TEST(SmallHeapTest, ThreadsThatEndLeaveTheirCacheAndSpansToTheNext) {
    const auto oneThread = [] {
        // Joined at once, so these threads never overlap and each can take over what the one
        // before left.
        std::thread([] {
            std::vector<void*> blocks;
            for (std::size_t size : {24, 100, 300, 1000})
                for (int i = 0; i < 3; ++i) blocks.push_back(small_heap::allocate(Kind::general, size));
            for (void* block : blocks) small_heap::release(block);
        }).join();
    };
    oneThread();  // the first may claim a cache and spans
    const std::size_t before = small_heap::claimedBytes();
    for (int i = 0; i < 200; ++i) oneThread();
    // One thread asks for 3 * (24 + 100 + 300 + 1000) = 4,272 bytes. Over 200 threads that is
    // 854,400, well past 65,536 if nothing were reused.
    EXPECT_LT(small_heap::claimedBytes() - before, 64 * 1024) << "each thread took a cache or spans of its own";
}

// Threads making and freeing blocks of every size and both kinds, and
// handing some to each other: no block is ever handed out twice at once.
TEST(SmallHeapTest, ThreadsNeverShareABlock) {
    constexpr int kThreads = 6, kSteps = 60000;
    std::mutex exchangeMutex;
    std::vector<std::pair<unsigned char*, std::size_t>> exchange;
    std::atomic<int> faults{0};
    const auto work = [&](int id) {
        std::mt19937 random(static_cast<unsigned>(id));
        std::vector<std::pair<unsigned char*, std::size_t>> mine;
        const auto check = [&](const std::pair<unsigned char*, std::size_t>& block) {
            // Each block is filled with the low byte of its size, 44 for 300 bytes, so a write by
            // another holder with a different pattern shows up. One bad block counts as one fault.
            for (std::size_t i = 0; i < block.second; ++i)
                if (block.first[i] != static_cast<unsigned char>(block.second)) {
                    ++faults;
                    return;
                }
        };
        for (int step = 0; step < kSteps; ++step) {
            // Half the rolls make a block, three in eight free one and one in eight hands one
            // over. An empty list always makes, so the other branches can rely on having an
            // element.
            const unsigned roll = random() % 8;
            if (roll < 4 || mine.empty()) {
                const std::size_t size = 1 + random() % small_heap::kLargest;
                auto* block = static_cast<unsigned char*>(
                    small_heap::allocate(random() % 2 ? Kind::general : Kind::components, size));
                std::memset(block, static_cast<unsigned char>(size), size);
                mine.emplace_back(block, size);
            } else if (roll < 7) {
                const std::size_t at = random() % mine.size();
                check(mine[at]);
                small_heap::release(mine[at].first);
                // The order of the list does not matter, so the last element fills the gap instead
                // of shifting the rest.
                mine[at] = mine.back();
                mine.pop_back();
            } else {
                std::lock_guard lock(exchangeMutex);
                // Whatever was handed over before is freed first, so the list never holds more
                // than one block, and that block is often freed by a thread that did not make it.
                if (!exchange.empty()) {
                    check(exchange.back());
                    small_heap::release(exchange.back().first);
                    exchange.pop_back();
                }
                exchange.push_back(mine.back());
                mine.pop_back();
            }
        }
        for (const auto& block : mine) {
            check(block);
            small_heap::release(block.first);
        }
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < kThreads; ++id) threads.emplace_back(work, id);
    for (std::thread& thread : threads) thread.join();
    // All threads have been joined, so the block left over from the last hand-over is released
    // without the mutex.
    for (const auto& block : exchange) small_heap::release(block.first);
    EXPECT_EQ(faults.load(), 0);
}

// While other threads end one after another (each locks the depot as it
// ends), a forked child still makes blocks of a size that only they made,
// drawn from the depot.
TEST(SmallHeapTest, AForkedChildMakesBlocksWhileOtherThreadsUseTheDepot) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> churn;
    for (int c = 0; c < 4; ++c)
        churn.emplace_back([&] {
            while (!stop)
                std::thread([] { small_heap::release(small_heap::allocate(Kind::components, 1000)); }).join();
        });
    for (int i = 0; i < 100; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the forking thread exists in the child. A lock that another thread held at the
            // fork would have nobody to release it, and this loop would hang.
            for (int j = 0; j < 100; ++j) small_heap::release(small_heap::allocate(Kind::components, 1000));
            ::_exit(0);
        }
        int status = 0;
        pid_t ended = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // WNOHANG gives 0 while the child still runs, so the parent polls and can give up after
        // ten seconds instead of blocking with a hung child.
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (ended != child) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the child forked at " << i << " hung";
            break;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child forked at " << i;
    }
    // The break after a hang also arrives here, since the churn threads must be stopped and joined
    // before their vector is destroyed.
    stop = true;
    for (std::thread& thread : churn) thread.join();
}

}  // namespace
}  // namespace frost::testing
