#include "platform/core/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::core {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    constexpr int kKeptBytes = 64 * 1024 * 1024;
    // Blocks this large or larger get pages of their own, given back when freed.
    constexpr int kOwnPagesFrom = 32 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

}  // namespace platform::core
