#include "platform/freed_memory.h"

// The Windows heap decommits large free blocks by itself.
void ReturnFreedMemory() {}
