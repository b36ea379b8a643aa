// The store's one source of memory: every block the store holds (listing
// records, arena chunks, name indexes, the handle table) comes from here,
// so the bytes in use can be counted and a test can make one allocation
// fail. The Windows build takes the system's local heap, others the C heap.
#pragma once

#include <stddef.h>

// A block of size bytes, or nullptr when none can be had (also for a size
// of 0). Give it back with SysStoreFree and the same size. The first leaves
// the bytes as they are (arena chunks, written before they are read), the
// second fills them with zeros.
void *SysStoreAlloc(size_t size);
void *SysStoreAllocZero(size_t size);
// Gives back a block from either; a null block is ignored.
void SysStoreFree(void *block, size_t size);

// Bytes the store holds from the heap at this moment, over every listing
// and the handle table (what the blocks were asked for, without the heap's
// own bookkeeping).
size_t SysStoreBytesInUse();
// Allocations made since the process started: the count a failure test
// steps through.
size_t SysStoreAllocations();
// For tests only: the allocation whose count (as SysStoreAllocations will
// give after it) equals nth fails once; 0 makes none fail.
void SysStoreFailAllocation(size_t nth);
