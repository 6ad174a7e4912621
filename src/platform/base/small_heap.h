#pragma once
// The heap of small blocks, 1 to 1,024 bytes, that the program's operator
// new and the components' storage take from. A launch makes some 12,000 of
// them, most of them under 100 bytes, and the C library's allocator spent a
// fifth of a launch's instructions on them, with a header of its own on
// each block. Here a block costs a few instructions: every size (to 8
// bytes) has spans of its own, cut in address order as blocks are asked
// for, and each thread keeps the freed blocks of each size in a list of
// its own. Blocks carry no header; a span's size is kept in a table
// beside the heap. Freed blocks stay with the heap for the next ones of
// their size (a level's teardown frees what the next level's load takes
// again); a thread's list past 256 KiB of one size, and a leaving thread's
// blocks, go to a shared depot that the other threads draw on, so a thread
// that frees what another makes does not make the heap grow.

#include <cstddef>

namespace frost::small_heap {

// The kinds never share a span: components of one size lie next to each
// other, so the scripts one frame hook walks stream through memory instead
// of lying among strings of their size.
enum class Kind : unsigned char { general, components };

inline constexpr std::size_t kLargest = 1024;

// A block of `size` bytes (up to kLargest), aligned to 16 when the size is
// a multiple of 16 and to 8 otherwise (an object of any other size has no
// alignment above 8). Null for a larger size, or once the heap's range of
// addresses is used up or could not be had: the caller takes the block
// from the C library's heap then.
void* allocate(Kind kind, std::size_t size) noexcept;

// Takes back a block of this heap, from any thread, and returns true;
// returns false and does nothing for any other pointer (null, or the C
// library's).
bool release(void* block) noexcept;

// The bytes of address space the heap has cut into spans so far (pages are
// taken from the system only as blocks are handed out).
std::size_t claimedBytes() noexcept;

}  // namespace frost::small_heap
