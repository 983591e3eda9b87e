#include "run/MemoryTuning.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sweepwell {

void TuneAllocatorForRuns() {
#if defined(__GLIBC__)
    // A fixed threshold for blocks of their own: left to itself, glibc raises it as large blocks
    // are freed, and the tables the analyses grow by doubling then leave their old copies in
    // the heap (measured on 100 MB of code: 292 MB of peak memory in the precise analysis
    // against 251).
    // The padding spares a system call for every few pages the heap grows by.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace sweepwell
