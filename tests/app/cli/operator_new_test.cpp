// The program's operator new (app/cli/operator_new.cpp), linked here as
// the program links it: over mimalloc's malloc in a plain build, over the
// sanitizer's in a sanitized one, so that both run its way out of memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <set>

#include "platform/base/address_sanitizer.h"

#if defined(FROST_ADDRESS_SANITIZER)
// The sanitizer's heap stops the program at a block it cannot make; here it
// gives null, as mimalloc's and the C library's do, for the operator new
// under test to answer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max();

// Sizes no heap gives: past what any heap holds, past the address space,
// and within an alignment of the largest size, which rounded up to the
// alignment would come round to a small block.
const struct {
    const char* what;
    std::size_t bytes;
} kBeyondTheHeap[] = {
    {"past any heap", kLargest - 4096},
    {"past the address space", std::size_t{1} << 50},
    {"within an alignment of the largest", kLargest - 8},
};

TEST(ProgramOperatorNewTest, ABlockBeyondTheHeapIsBadAllocOrNullWhenAskedNotToThrow) {
    for (const auto& c : kBeyondTheHeap) {
        for (const std::size_t alignment : {std::size_t{0}, std::size_t{64}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(c.what) + ", aligned to " + std::to_string(alignment));
            if (alignment == 0) {
                EXPECT_THROW(static_cast<void>(::operator new(c.bytes)), std::bad_alloc);
                EXPECT_THROW(static_cast<void>(::operator new[](c.bytes)), std::bad_alloc);
                EXPECT_EQ(::operator new(c.bytes, std::nothrow), nullptr);
                EXPECT_EQ(::operator new[](c.bytes, std::nothrow), nullptr);
                continue;
            }
            const auto align = static_cast<std::align_val_t>(alignment);
            EXPECT_THROW(static_cast<void>(::operator new(c.bytes, align)), std::bad_alloc);
            EXPECT_THROW(static_cast<void>(::operator new[](c.bytes, align)), std::bad_alloc);
            EXPECT_EQ(::operator new(c.bytes, align, std::nothrow), nullptr);
            EXPECT_EQ(::operator new[](c.bytes, align, std::nothrow), nullptr);
        }
    }
}

// Every size an aligned block may be asked for, a multiple of its alignment
// or not, gives a block of at least that size on that alignment (the
// sanitized build sees each byte written), freed by the aligned deletes;
// mimalloc 2.0.9 put the small powers of two of 256 bytes and more off it.
TEST(ProgramOperatorNewTest, AlignedBlocksOfEverySizeHoldTheirBytes) {
    for (const std::size_t alignment : {32, 64, 256, 512, 1024, 4096}) {
        const auto align = static_cast<std::align_val_t>(alignment);
        for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, alignment - 1, alignment, alignment + 1,
                                        2 * alignment, 4 * alignment, 3 * alignment + 5}) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes aligned to " + std::to_string(alignment));
            void* single = ::operator new(bytes, align);
            void* array = ::operator new[](bytes, align, std::nothrow);
            ASSERT_NE(array, nullptr);
            for (void* block : {single, array}) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
                std::memset(block, 0x5a, bytes);
            }
            ::operator delete(single, align);
            ::operator delete[](array, align, std::nothrow);
        }
    }
}

// A block of no bytes is a block still: each is a place of its own.
TEST(ProgramOperatorNewTest, BlocksOfNoBytesAreEachTheirOwn) {
    std::set<void*> blocks;
    for (int i = 0; i < 8; ++i) blocks.insert(::operator new(0));
    EXPECT_EQ(blocks.size(), 8u);
    for (void* block : blocks) ::operator delete(block);
}

}  // namespace
