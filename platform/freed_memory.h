#pragma once

// Gives the system back the memory pages that were freed inside the heap: after a large
// transient load, the allocator otherwise keeps them for the rest of the run.
void ReturnFreedMemory();
