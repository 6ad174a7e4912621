#include "cli/general_heap.h"

#include <cstdlib>

#if defined(FROSTLINE_MIMALLOC_HEAP)
#include <mimalloc.h>
#endif

namespace frost::app::cli {

// serve gives each connection a thread of its own, a hundred and more a
// second under a few pages, and a thread that ends leaves its heap's pages
// to the next: mimalloc keeps the free ones of them in memory unless told
// to give them back. And a thread that lives on (a page's stream, for as
// long as the page is open; the game's) frees pages all the time: mimalloc
// gives a freed page back only once it has lain free for a while, and each
// page freed meanwhile puts that off again, so a thread that frees more
// often than that never gives any back until it ends. They go back as
// they are freed: a story of two seeds makes some 800 calls to the system
// for it, in the same time.
void tuneGeneralHeap() {
#if defined(FROSTLINE_MIMALLOC_HEAP)
    if (std::getenv("MIMALLOC_ABANDONED_PAGE_DECOMMIT") == nullptr) mi_option_set(mi_option_abandoned_page_decommit, 1);
    if (std::getenv("MIMALLOC_DECOMMIT_DELAY") == nullptr) mi_option_set(mi_option_decommit_delay, 0);
#endif
}

}  // namespace frost::app::cli
