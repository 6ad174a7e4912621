// The block pool hands out blocks that are aligned, apart and reused by
// size; it owns none of another heap's pointers; a span that empties gives
// its pages back past the pool's bound, and a size that empties and fills
// again keeps its own; threads that make and free each other's blocks keep
// it near what they hold; and under AddressSanitizer its free and spare
// bytes are poisoned.

#include "platform/core/block_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/address_sanitizer.h"
#include "platform/core/component_pool.h"

namespace frost::testing {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kRange = std::size_t{1} << 30;

// Whether the page that holds `at` is in memory.
bool resident(const void* at) {
    const auto page = reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t{4095};
    unsigned char in = 0;
    return ::mincore(reinterpret_cast<void*>(page), 4096, &in) == 0 && (in & 1) != 0;
}

TEST(BlockPoolTest, EveryBlockIsAlignedWritableAndApart) {
    BlockPool pool(kRange, kMiB);
    std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;
    for (std::size_t size = 1; size <= BlockPool::kLargest; ++size)
        for (int i = 0; i < 6; ++i) {  // past a size's first span
            void* block = pool.allocate(size);
            ASSERT_NE(block, nullptr) << size;
            const auto at = reinterpret_cast<std::uintptr_t>(block);
            const std::size_t rounded = (size + 7) / 8 * 8;
            EXPECT_EQ(at % std::min<std::size_t>(rounded & (~rounded + 1), 512), 0u) << size << " bytes";
            std::memset(block, 0xA5, size);
            blocks.emplace_back(at, size);
        }
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ASSERT_GE(blocks[i].first, blocks[i - 1].first + blocks[i - 1].second)
            << "a block of " << blocks[i].second << " bytes overlaps one of " << blocks[i - 1].second;
    for (const auto& [at, size] : blocks) EXPECT_TRUE(pool.release(reinterpret_cast<void*>(at)));
    EXPECT_EQ(pool.use().live, 0u);
}

TEST(BlockPoolTest, OwnsNoPointerOfAnotherHeapAndNoLargeBlock) {
    BlockPool pool(kRange, kMiB);
    void* fromTheCLibrary = std::malloc(64);
    int onTheStack = 0;
    EXPECT_FALSE(pool.release(nullptr)) << "before the pool has a range";
    EXPECT_EQ(pool.allocate(BlockPool::kLargest + 1), nullptr);
    void* largest = pool.allocate(BlockPool::kLargest);
    ASSERT_NE(largest, nullptr);
    BlockPool other(kRange, kMiB);
    void* others = other.allocate(64);
    for (void* foreign : {static_cast<void*>(nullptr), fromTheCLibrary, static_cast<void*>(&onTheStack), others})
        EXPECT_FALSE(pool.release(foreign)) << foreign;
    EXPECT_TRUE(pool.release(largest));
    EXPECT_TRUE(other.release(others));
    std::free(fromTheCLibrary);
}

TEST(BlockPoolTest, AFreedBlockIsTheNextOfItsSizeToEightBytes) {
    BlockPool pool(kRange, kMiB);
    void* keep = pool.allocate(40);  // so that the span stays when `block` goes
    void* block = pool.allocate(40);
    ASSERT_TRUE(pool.release(block));
    void* larger = pool.allocate(48);
    EXPECT_NE(larger, block) << "a 40-byte block was handed out for 48 bytes";
    EXPECT_EQ(pool.allocate(33), block);
    for (void* b : {keep, block, larger}) pool.release(b);
}

// A level's teardown: past the bound, the emptied spans' pages go back to
// the system, and the next load takes the same addresses again; under it
// they stay for the next load.
TEST(BlockPoolTest, EmptiedSpansGiveTheirPagesBackPastTheBound) {
    const struct {
        const char* what;
        std::size_t madeBytes;
        bool givesBack;
    } cases[] = {
        {"a level of 24 MiB, past the 4 MiB kept", 24 * kMiB, true},
        {"a level of 1 MiB, under it", kMiB, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BlockPool pool(kRange, 4 * kMiB);
        const auto level = [&] {
            std::vector<void*> blocks(c.madeBytes / 96);
            for (void*& block : blocks) std::memset(block = pool.allocate(96), 1, 96);
            return blocks;
        };
        std::vector<void*> first = level();
        const BlockPool::Use loaded = pool.use();
        EXPECT_EQ(loaded.live, c.madeBytes / 96 * 96);
        for (void* block : first) pool.release(block);
        const BlockPool::Use tornDown = pool.use();
        EXPECT_EQ(tornDown.live, 0u);
        EXPECT_LE(tornDown.kept, 4 * kMiB);
        if (c.givesBack) {
            EXPECT_LE(tornDown.held, 4 * kMiB + kMiB);
            EXPECT_GE(tornDown.givenBack, c.madeBytes - 5 * kMiB);
            EXPECT_FALSE(resident(first[first.size() / 2])) << "a page of the level's middle is still there";
        } else {
            EXPECT_EQ(tornDown.held, loaded.held);
            EXPECT_EQ(tornDown.givenBack, 0u);
            EXPECT_TRUE(resident(first[first.size() / 2]));
        }
        const std::vector<void*> second = level();
        EXPECT_EQ(pool.use().peakHeld, loaded.peakHeld) << "the next load took more spans";
        for (void* block : second) pool.release(block);
    }
}

// One shot made and destroyed again and again in a scene that holds much
// else: its span empties each time, and comes back without a call of the
// system.
TEST(BlockPoolTest, ASizeThatEmptiesAndFillsAgainKeepsItsSpan) {
    BlockPool pool(kRange, 0);
    std::vector<void*> scene(20000);
    for (void*& block : scene) block = pool.allocate(200);
    void* const first = pool.allocate(56);
    pool.release(first);
    const BlockPool::Use before = pool.use();
    for (int i = 0; i < 10000; ++i) {
        void* shot = pool.allocate(56);
        ASSERT_EQ(shot, first);
        pool.release(shot);
    }
    EXPECT_EQ(pool.use().givenBack, before.givenBack);
    EXPECT_EQ(pool.use().peakHeld, before.peakHeld);
    for (void* block : scene) pool.release(block);
}

// Threads that each make blocks of every size, free some of their own and
// pass others on to be freed by another thread, with what each holds and
// what waits to be passed bounded: no block is ever handed out twice at
// once, and the pool never holds more than a small multiple of what is
// live at its most.
TEST(BlockPoolTest, ThreadsFreeingEachOthersBlocksKeepThePoolNearItsLiveBytes) {
    constexpr int kThreads = 8, kSteps = 150000;
    constexpr std::size_t kHeldEach = 256, kPassedMost = 1024;
    BlockPool pool(kRange, kMiB);
    using Block = std::pair<unsigned char*, std::size_t>;
    std::mutex passedMutex;
    std::deque<Block> passed;
    std::atomic<int> faults{0};
    std::atomic<std::size_t> peakLive{0};
    const auto check = [&](const Block& block) {
        for (std::size_t i = 0; i < block.second; ++i)
            if (block.first[i] != static_cast<unsigned char>(block.second)) {
                ++faults;
                return;
            }
    };
    const auto work = [&](int id) {
        std::mt19937 random(static_cast<unsigned>(id));
        std::vector<Block> mine;
        for (int step = 0; step < kSteps; ++step) {
            const unsigned roll = random() % 4;
            if (mine.size() < kHeldEach && roll < 2) {
                const std::size_t size = 1 + random() % BlockPool::kLargest;
                auto* block = static_cast<unsigned char*>(pool.allocate(size));
                if (block == nullptr) {
                    ++faults;
                    return;
                }
                std::memset(block, static_cast<unsigned char>(size), size);
                mine.emplace_back(block, size);
                if (step % 64 == 0) {
                    const std::size_t live = pool.use().live;
                    std::size_t seen = peakLive.load();
                    while (live > seen && !peakLive.compare_exchange_weak(seen, live)) {
                    }
                }
            } else if (!mine.empty() && roll == 2) {
                const std::size_t at = random() % mine.size();
                check(mine[at]);
                pool.release(mine[at].first);
                mine[at] = mine.back();
                mine.pop_back();
            } else if (!mine.empty()) {
                // Pass one on, and free the oldest passed when too many wait.
                Block freed{};
                {
                    std::lock_guard lock(passedMutex);
                    passed.push_back(mine.back());
                    if (passed.size() > kPassedMost) {
                        freed = passed.front();
                        passed.pop_front();
                    }
                }
                mine.pop_back();
                if (freed.first != nullptr) {
                    check(freed);
                    pool.release(freed.first);
                }
            }
        }
        for (const Block& block : mine) {
            check(block);
            pool.release(block.first);
        }
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < kThreads; ++id) threads.emplace_back(work, id);
    for (std::thread& thread : threads) thread.join();
    for (const Block& block : passed) pool.release(block.first);
    EXPECT_EQ(faults.load(), 0);
    const BlockPool::Use after = pool.use();
    EXPECT_EQ(after.live, 0u);
    // At most 8 * 256 held and 1,024 waiting, 513 bytes each on average: 1.6 MiB.
    const std::size_t liveMost = (kThreads * kHeldEach + kPassedMost) * 520;
    EXPECT_LE(peakLive.load(), liveMost);
    EXPECT_LE(after.peakHeld, 3 * liveMost) << "live at most " << liveMost << ", seen " << peakLive.load();
}

// While other threads make and free components, a forked child still makes
// and frees them: the pool's lock is never left taken in the child.
TEST(BlockPoolTest, AForkedChildUsesThePoolWhileOtherThreadsDo) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> churn;
    for (int c = 0; c < 4; ++c)
        churn.emplace_back([&] {
            while (!stop) detail::releaseComponent(detail::allocateComponent(1000));
        });
    for (int i = 0; i < 100; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int j = 0; j < 100; ++j) detail::releaseComponent(detail::allocateComponent(1000));
            ::_exit(0);
        }
        int status = 0;
        pid_t ended = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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
    stop = true;
    for (std::thread& thread : churn) thread.join();
}

// What the sanitizer reports of the pool's blocks: a read of one freed, a
// read past one into the span's uncut part, and a second free.
TEST(BlockPoolDeathTest, TheSanitizerSeesFreeAndSpareBytes) {
    if (!kAddressSanitizer) GTEST_SKIP() << "the address sanitizer is not in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        void (*fault)(BlockPool&);
    } cases[] = {
        {"a read after free",
         [](BlockPool& pool) {
             auto* block = static_cast<volatile char*>(pool.allocate(40));
             pool.release(const_cast<char*>(block));
             (void)block[8];
         }},
        {"a read past the block",
         [](BlockPool& pool) {
             auto* block = static_cast<volatile char*>(pool.allocate(40));
             (void)block[40];
         }},
        {"a second free",
         [](BlockPool& pool) {
             void* keep = pool.allocate(40);  // the span stays with its size
             void* block = pool.allocate(40);
             pool.release(block);
             pool.release(block);
             pool.release(keep);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(
            {
                BlockPool pool(kRange, kMiB);
                c.fault(pool);
            },
            "use-after-poison");
    }
}

}  // namespace
}  // namespace frost::testing
