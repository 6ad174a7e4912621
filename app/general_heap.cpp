// The general heap's settings, made as the program starts and before its
// own first block (docs/performance.md, "The general heap"): mimalloc takes
// its memory from the system in 2 MiB pages where the system gives them,
// which spares a GamePlay launch some 250 of its page faults. Whoever sets
// MIMALLOC_LARGE_OS_PAGES keeps their choice.

#include <mimalloc.h>

#include <cstdlib>

namespace {

// Before the constructors of the program's statics (the C++ runtime's
// streams among them), which make its first blocks.
[[gnu::constructor(101)]] void askForLargePages() {
    if (std::getenv("MIMALLOC_LARGE_OS_PAGES") == nullptr) mi_option_enable(mi_option_large_os_pages);
}

}  // namespace
