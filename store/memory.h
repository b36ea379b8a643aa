// The store's one source of memory: every block the store holds (listing
// records, arena chunks, name indexes, the handle table) comes from here,
// so the bytes in use can be counted and a test can make one allocation
// fail. The Windows build takes the system's local heap, others the C heap
// (and on Linux the store's own regions for full arena chunks).
#pragma once

#include <stddef.h>

namespace zrsys {

// A block of size bytes, or nullptr when none can be had (also for a size
// of 0). Give it back with SysStoreFree and the same size. The first leaves
// the bytes as they are (arena chunks, written before they are read), the
// second fills them with zeros.
void *SysStoreAlloc(size_t size);
void *SysStoreAllocZero(size_t size);
// Gives back a block from either; a null block is ignored.
void SysStoreFree(void *block, size_t size);

// Arena chunks of the one full size, kept when their listing closes so the
// next listing takes them up again instead of asking the system: memory
// given back and got anew costs a page fault and a zeroed page for every
// page written. New chunks come from the store's own huge-page regions
// where the platform has them (store/regions.h), else from the heap.
constexpr size_t kSysStoreChunkBytes = size_t{32} << 10;
// A kept chunk if there is one, else a new chunk of kSysStoreChunkBytes;
// counted and refused like SysStoreAlloc. The bytes are left as they are.
void *SysStoreAllocChunk();
// At most this many bytes of chunks stay kept (8 MiB): enough that a run of
// listings of up to some 60,000 entries each fills the same chunks again,
// little beside the memory of a machine that parses larger ones.
constexpr size_t kSysStoreKeptBytesBound = size_t{8} << 20;
// A chain of chunks from SysStoreAllocChunk, linked through their first
// pointer (nullptr ends it), given back by a closing listing. Its first
// chunks are kept, as many as it holds up to kSysStoreKeptBytesBound, so the
// store never holds more, kept and in use together, than it held in use
// before this close; the rest of the chain and the chunks kept before go
// back to the system. A chain of no chunks leaves the kept ones as they are.
void SysStoreFreeChunks(void *chain);
// Gives every kept chunk back to the system (also done at exit).
void SysStoreFreeKeptChunks();

// Bytes the store holds from the heap at this moment, over every listing
// and the handle table (what the blocks were asked for, without the heap's
// own bookkeeping). Kept chunks are not in use: SysStoreBytesKept has them.
size_t SysStoreBytesInUse();
size_t SysStoreBytesKept();
// Allocations made since the process started, a kept chunk taken up again
// included: the count a failure test steps through.
size_t SysStoreAllocations();
// For tests only: the allocation whose count (as SysStoreAllocations will
// give after it) equals nth fails once; 0 makes none fail.
void SysStoreFailAllocation(size_t nth);

}  // namespace zrsys
