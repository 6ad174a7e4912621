#pragma once
// Whether this build runs under AddressSanitizer, which GCC and clang tell
// in different ways: what keeps memory of its own (the components'
// storage, the program's exit without freeing) gives it all to the plain
// heap there, so that the sanitizer sees every block and every use after
// its end.

namespace frost {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace frost
