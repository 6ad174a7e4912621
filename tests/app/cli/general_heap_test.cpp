// The program's general heap as the program sets it (app/cli/general_heap.cpp):
// what a thread that lives on frees goes back to the system while it goes
// on working, as a page's stream does for as long as the page is open.

#include "cli/general_heap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/address_sanitizer.h"

namespace {

// The memory the process made that is resident, in KiB, as serve's soak reads it.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return -1;
}

constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr int kBlocks = 32;  // 8 MiB

char* writtenBlock() {
    char* block = new char[kBlockBytes];
    std::memset(block, 1, kBlockBytes);
    return block;
}

TEST(GeneralHeapTest, AThreadThatKeepsFreeingGivesBackWhatItFreed) {
#if defined(FROST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's heap holds what is freed a while, to catch a use after it";
#endif
    frost::app::cli::tuneGeneralHeap();
    long held = 0, least = 0;
    std::thread([&] {
        std::vector<char*> blocks;
        for (int i = 0; i < kBlocks; ++i) blocks.push_back(writtenBlock());
        held = least = residentKiB();
        for (char* block : blocks) delete[] block;
        // The thread goes on making and freeing a block every 100 us, for
        // two seconds at most: it never waits long enough between two for
        // its heap to give back freed pages at its leisure.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int i = 0; std::chrono::steady_clock::now() < until && held - least < 6 * 1024; ++i) {
            delete[] writtenBlock();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (i % 10 == 0) least = std::min(least, residentKiB());
        }
    }).join();
    EXPECT_GE(held - least, 6 * 1024) << "resident " << held << " KiB with the blocks, at least " << least
                                      << " KiB after they were freed";
}

}  // namespace
