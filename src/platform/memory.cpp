#include "platform/memory.h"

// Any header of the C library tells which library it is; until one is in, nothing does.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvex::platform {

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    // Also the free pages in the middle of the heap, not only those at its end.
    malloc_trim(0);
#endif
}

}  // namespace quorvex::platform
