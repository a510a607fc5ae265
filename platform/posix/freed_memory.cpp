#include "platform/freed_memory.h"

#include <malloc.h>

// glibc returns only the free top of the heap by itself; the pages freed below live data stay
// with the process until malloc_trim.
void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
