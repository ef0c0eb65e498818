/*
 * Calls malloc_trim only on glibc; on other platforms the call does nothing.
 */
#include "platform/image/picture_memory.h"

#include <malloc.h>

namespace wgmouse {

void ReturnFreedMemoryToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace wgmouse
