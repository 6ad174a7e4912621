#pragma once
// Whether this build runs under AddressSanitizer, which GCC and clang tell
// in different ways, and what the storage that keeps memory of its own
// (core/block_pool.h) tells it: which of its bytes no object holds, and
// which of its pages hold pointers into the general heap, so that the
// sanitizer sees a use after free there and the leak checker sees what
// components hold.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define FROST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FROST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(FROST_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace frost {

#if defined(FROST_ADDRESS_SANITIZER)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Bytes that no object holds: touching them is reported.
inline void poisonBytes(const void* at, std::size_t bytes) noexcept {
#if defined(FROST_ADDRESS_SANITIZER)
    __asan_poison_memory_region(at, bytes);
#else
    (void)at, (void)bytes;
#endif
}

// Bytes that an object is about to hold.
inline void unpoisonBytes(const void* at, std::size_t bytes) noexcept {
#if defined(FROST_ADDRESS_SANITIZER)
    __asan_unpoison_memory_region(at, bytes);
#else
    (void)at, (void)bytes;
#endif
}

// Memory outside the general heap that the leak checker reads for
// pointers, as it reads the stacks and the statics.
inline void addLeakRoots(const void* at, std::size_t bytes) noexcept {
#if defined(FROST_ADDRESS_SANITIZER)
    __lsan_register_root_region(at, bytes);
#else
    (void)at, (void)bytes;
#endif
}

// The same region as added, no longer read.
inline void removeLeakRoots(const void* at, std::size_t bytes) noexcept {
#if defined(FROST_ADDRESS_SANITIZER)
    __lsan_unregister_root_region(at, bytes);
#else
    (void)at, (void)bytes;
#endif
}

// The leak check that a program which leaves without freeing (std::_Exit)
// would otherwise skip; a leak ends the program there, as at a normal exit.
inline void checkForLeaks() noexcept {
#if defined(FROST_ADDRESS_SANITIZER)
    __lsan_do_leak_check();
#endif
}

}  // namespace frost
