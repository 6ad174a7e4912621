#include "session/process_memory.h"

#include <malloc.h>

namespace frost::app {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // 256 MiB held before the heap's top is trimmed, grown 64 MiB at a time
    // (address space: the pages are faulted in only when used).
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

}  // namespace frost::app
